/*
 * Builds the text on a unit's body from its pins. Bank numbers of side signals come first, then
 * the distinct names of the other pins, joined by commas and cut off with ", ..." by part count or
 * width. When no pin gives a part, the label falls back to the first group name, or to "Pins".
 */
#include "UnitLabel.h"

#include <algorithm>

namespace kelvane {
namespace {

constexpr std::size_t kMostParts = 3;

bool isBankNumber(std::u16string_view key)
{
    // Only all-digit keys count as banks: "14" gives "Bank 14", while an empty key or "2A" leaves
    // the pin labelled by its own name.
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

void addOnce(std::vector<std::u16string>& parts, std::u16string part)
{
    // Empty names add nothing and repeats are kept once, so ten GND pins give a single "GND" part.
    if (!part.empty() && std::find(parts.begin(), parts.end(), part) == parts.end())
        parts.push_back(std::move(part));
}

}  // namespace

std::u16string unitLabel(const std::vector<UnitPin>& pins)
{
    std::vector<std::u16string> banks, others;
    for (const UnitPin& pin : pins) {
        if (pin.kind.place == PinPlace::Side && isBankNumber(pin.pin->groupKey))
            addOnce(banks, u"Bank " + pin.pin->groupKey);
        else if (pin.kind.place == PinPlace::Inside)
            addOnce(others, u"NC");
        else
            addOnce(others, pin.pin->name);
    }
    banks.insert(banks.end(), others.begin(), others.end());
    if (banks.empty()) {
        for (const UnitPin& pin : pins) {
            if (!pin.pin->group.empty())
                return u"Gate-" + pin.pin->group;
        }
        return u"Pins";
    }
    // No wider than the longest name a pin shows, the mark of more parts included.
    constexpr std::u16string_view kMore = u", ...";
    std::u16string label;
    for (std::size_t i = 0; i < banks.size(); ++i) {
        const bool last = i + 1 == banks.size();
        const std::size_t room = kLongestShownName - (last ? 0 : kMore.size());
        // With "Bank 14", "Bank 15", "VCCIO" and "GND", the fourth pass returns "Bank 14, Bank 15,
        // VCCIO, ...". Room keeps five characters for the ", ..." mark on every part but the last.
        if (i == kMostParts || (i > 0 && label.size() + 2 + banks[i].size() > room))
            return label.append(kMore);
        if (i > 0)
            label += u", ";
        label += shownPinName(banks[i], room);
    }
    return label;
}

}  // namespace kelvane
