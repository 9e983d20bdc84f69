/*
 * Turns lead numbers such as P12 into plain pad numbers such as 12 when every pin has one.
 */
#include "PadNumbers.h"

#include <algorithm>

#include "AsciiDigit.h"

namespace kelvane {
namespace {

bool isLeadNumber(std::u16string_view number)
{
    return number.size() > 1 && (number[0] == u'P' || number[0] == u'p')
        && std::all_of(number.begin() + 1, number.end(), isAsciiDigit);
}

}  // namespace

std::optional<std::vector<CollectedPin>> withPadNumbers(const std::vector<CollectedPin>& pins)
{
    // An empty list, or any pin that is not P or p followed by at least one digit, gives nothing,
    // so the numbers stay as they are.
    if (pins.empty()
        || !std::all_of(pins.begin(), pins.end(), [](const CollectedPin& pin) { return isLeadNumber(pin.number); }))
        return std::nullopt;
    std::vector<CollectedPin> renumbered = pins;
    for (CollectedPin& pin : renumbered)
        pin.number.erase(0, 1);
    return renumbered;
}

}  // namespace kelvane
