#pragma once

#include <string_view>

namespace kelvane {

// Small text tests shared by the pinout layouts.

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text without the blanks (and tabs) around it.
std::string_view trimBlanks(std::string_view text);

// True for a line that holds nothing but blanks, tabs and commas: the padding
// and separator lines of the titled layouts, and their end of rows.
inline bool isFillerLine(std::string_view line)
{
    // Looked at for every row: most rows tell by their first character.
    for (const char c : line) {
        if (c != ' ' && c != '\t' && c != ',')
            return false;
    }
    return true;
}

}  // namespace kelvane
