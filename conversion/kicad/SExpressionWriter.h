#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// A length in mils, written in millimetres (1 mil = 0.0254 mm, exactly).
struct Mils {
    int value;
};

// Builds the S-expression text of the symbol file in UTF-8, laid out as the
// program that reads it lays out its own. Each list is written whole by one call,
// its items in order, so the parentheses always balance:
//
//     out.block("pin", "input", "line", [&] {
//         out.list("at", Mils{x}, Mils{y}, 0);
//         out.atom("hide");
//     });
//
// An item is a bare word (std::string_view: keywords and the format's own words), a
// quoted string (std::u16string_view: names and values, whatever they hold), a whole
// number, a length in Mils, or a callable that writes the items in its place.
class SExpressionWriter {
public:
    // A list on the current line.
    template <typename... Items>
    void list(std::string_view keyword, const Items&... items)
    {
        openOnThisLine(keyword);
        (item(items), ...);
        close();
    }

    // A list that starts a new, indented line; it closes on a line of its own when
    // it holds such lists itself.
    template <typename... Items>
    void block(std::string_view keyword, const Items&... items)
    {
        openOnNewLine(keyword);
        (item(items), ...);
        close();
    }

    void atom(std::string_view word) { item(word); }

    // Hands over the text, once every list is written, ending in a line break and
    // without copying it: a symbol file runs to megabytes. The writer is left empty.
    std::string take();

private:
    void openOnThisLine(std::string_view keyword);
    void openOnNewLine(std::string_view keyword);
    void close();

    void item(std::string_view word);
    // Escaped so that it reads back unchanged: a double quote and a backslash are
    // escaped, line breaks, tabs and other control characters too. Characters are
    // Unicode; a lone surrogate, U+0000 or a C1 control, which stand for no
    // character of a name, becomes U+FFFD.
    void item(std::u16string_view text);
    void item(int number);
    void item(Mils length);
    // A flag or a character would be written as a number; say what is meant.
    template <typename T>
    requires std::same_as<T, bool> || std::same_as<T, char>
    void item(T) = delete;

    template <typename Body>
    requires std::invocable<const Body&>
    void item(const Body& body) { body(); }

    void space();

    std::string text_;
    // For each open list, whether it holds lists that start lines of their own.
    std::vector<bool> holdsLines_;
};

}  // namespace kelvane
