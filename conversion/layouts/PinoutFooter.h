#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "PinoutText.h"

namespace kelvane {

// The pin total that a footer line such as "Total Number of Pins generated, 676"
// or "Total Number of Pins,676" states; nothing for any other line.
std::optional<std::int64_t> statedPinTotal(std::string_view line);

// True for a line that starts the footer, wherever the rows happen to stop.
bool isFooterLine(std::string_view line);

inline constexpr std::string_view kFooterStart = "Total Number of Pins";

// Footers come after separators, or as a comment, quoted or not: "#Total Number of Pins 1369.
constexpr bool isLeadingSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '"' || c == '#';
}

// False for a first character that no footer line has.
constexpr bool mayStartFooterLine(char c)
{
    return c == kFooterStart[0] || isLeadingSeparator(c);
}

// The first character answers for most rows below, which holds while every line
// of padding starts as a footer line may.
static_assert([] {
    for (int c = -128; c < 128; ++c) {
        if (isFillerCharacter(static_cast<char>(c)) && !mayStartFooterLine(static_cast<char>(c)))
            return false;
    }
    return true;
}());

// True for the line that ends the rows of the titled and tab-stop layouts: one of
// padding only, or the footer. Asked of every row.
inline bool endsPinRows(std::string_view line)
{
    if (!line.empty() && !mayStartFooterLine(line[0])) [[likely]]
        return false;
    return isFillerLine(line) || isFooterLine(line);
}

}  // namespace kelvane
