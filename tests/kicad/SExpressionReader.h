#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvane::test {

// One element of an S-expression: a list, or an atom that was quoted or bare.
struct SNode {
    enum class Kind { List, Bare, Quoted };
    Kind kind = Kind::List;
    std::string text;          // an atom's text, unescaped, in UTF-8; a list's keyword
    std::vector<SNode> items;  // a list's elements, its keyword first

    bool isList() const { return kind == Kind::List; }
    // The list's first element when that is a bare word, else empty.
    std::string keyword() const;
    // The lists among the elements whose keyword is this one.
    std::vector<const SNode*> all(std::string_view keyword) const;
    // The one such list; throws when there is none or more than one.
    const SNode& one(std::string_view keyword) const;
    bool has(std::string_view keyword) const { return !all(keyword).empty(); }
    // Whether a bare word is among the list's own elements.
    bool hasWord(std::string_view word) const;
    // The i-th element's text; throws when there is no such atom.
    const std::string& atom(std::size_t index) const;
};

// Reads text that holds exactly one S-expression, with nothing but blanks and line
// breaks around it; strings are read with the escapes the symbol files use
// (\" \\ \n \r \t \xHH). Throws std::runtime_error, saying where, on unbalanced
// lists, unterminated strings, unknown escapes, text that is not UTF-8, a CR, or
// anything after the expression.
SNode readSExpression(std::string_view text);

// A length in millimetres as written, in ten-thousandths of a millimetre; throws
// when it has more than four decimals or is not a number.
long long tenThousandthsOfMm(const std::string& text);

}  // namespace kelvane::test
