#include "PinoutFooter.h"

#include <limits>

#include "PinoutText.h"

namespace kelvane {
namespace {

std::string_view withoutLeadingSeparators(std::string_view line)
{
    std::size_t first = 0;
    while (first < line.size() && isLeadingSeparator(line[first]))
        ++first;
    return line.substr(first);
}

}  // namespace

bool isFooterLine(std::string_view line)
{
    // Asked of every row: one that starts with anything but the footer's first
    // letter or what may stand before it is none, whatever follows.
    if (!line.empty() && !mayStartFooterLine(line[0]))
        return false;
    return withoutLeadingSeparators(line).starts_with(kFooterStart);
}

std::optional<std::int64_t> statedPinTotal(std::string_view line)
{
    line = withoutLeadingSeparators(line);
    if (!line.starts_with(kFooterStart))
        return std::nullopt;
    std::size_t pos = kFooterStart.size();
    while (pos < line.size() && !isDigit(line[pos]))
        ++pos;
    if (pos == line.size())
        return std::nullopt;

    std::int64_t total = 0;
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    for (; pos < line.size() && isDigit(line[pos]); ++pos) {
        const int digit = line[pos] - '0';
        if (total > (kMax - digit) / 10)
            return std::nullopt;
        total = total * 10 + digit;
    }
    // "Total Number of Pins 676 (of 900)" or the like is not a total we can trust.
    if (line.substr(pos).find_first_not_of(" \t,\"") != std::string_view::npos)
        return std::nullopt;
    return total;
}

}  // namespace kelvane
