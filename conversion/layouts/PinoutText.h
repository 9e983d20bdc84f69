#pragma once

#include <cstddef>
#include <string_view>

namespace kelvane {

// Small text tests shared by the pinout layouts.

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text without the blanks and tabs around it: a view into text, also when
// nothing is left. Values are a few characters, trimmed without a library call.
constexpr std::string_view trimBlanks(std::string_view text)
{
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && isBlank(text[first]))
        ++first;
    while (end > first && isBlank(text[end - 1]))
        --end;
    return std::string_view(text.data() + first, end - first);
}

// True for a line that holds nothing but blanks, tabs and commas: the padding
// and separator lines of the titled layouts, and their end of rows.
constexpr bool isFillerCharacter(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}
inline bool isFillerLine(std::string_view line)
{
    // Looked at for every row: most rows tell by their first character.
    for (const char c : line) {
        if (!isFillerCharacter(c))
            return false;
    }
    return true;
}

}  // namespace kelvane
