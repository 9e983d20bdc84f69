#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

// The pin total that a footer line such as "Total Number of Pins generated, 676"
// or "Total Number of Pins,676" states; nothing for any other line.
std::optional<std::int64_t> statedPinTotal(std::string_view line);

// True for a line that starts the footer, wherever the rows happen to stop.
bool isFooterLine(std::string_view line);

inline constexpr std::string_view kFooterStart = "Total Number of Pins";

// Footers come after separators, or as a comment, quoted or not: "#Total Number of Pins 1369.
constexpr bool isLeadingSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '"' || c == '#'; }

// False for a first character that no footer line has.
constexpr bool mayStartFooterLine(char c) { return c == kFooterStart[0] || isLeadingSeparator(c); }

}  // namespace kelvane
