#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// Builds the S-expression text of the symbol file in UTF-8, laid out as the
// program that reads it lays out its own: a list opened with open() starts a new,
// indented line and, when it holds such lines itself, closes on a line of its own.
class SExpressionWriter {
public:
    void open(std::string_view keyword);
    // Opens a list on the current line.
    void openInline(std::string_view keyword);
    void close();

    // A bare word: a keyword or a number as written.
    void word(std::string_view text);
    // A quoted string, escaped so that it reads back unchanged: a double quote and a
    // backslash are escaped, line breaks, tabs and other control characters too.
    // Characters are Unicode; a lone surrogate or U+0000, which the file can't
    // carry, becomes U+FFFD.
    void string(std::u16string_view text);
    // A length in mils, written in millimetres (1 mil = 0.0254 mm, exactly).
    void mils(int value);

    // Hands over the text so far, ending in a line break once every list is closed,
    // without copying it: a symbol file runs to megabytes. The writer is left empty.
    std::string take();

private:
    void space();

    std::string text_;
    std::vector<bool> holdsLines_;
};

}  // namespace kelvane
