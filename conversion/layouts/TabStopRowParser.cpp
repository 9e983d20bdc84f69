#include "TabStopRowParser.h"

#include <algorithm>
#include <string>

#include "FieldCursor.h"
#include "PinoutFooter.h"
#include "PinoutText.h"
#include "ShortRow.h"

namespace kelvane {
namespace {

constexpr std::size_t kMinRuleDashes = 8;

}  // namespace

bool TabStopRowParser::endsRows(std::string_view line) const
{
    return isFillerLine(line) || isFooterLine(line);
}

bool TabStopRowParser::passesOver(std::string_view line) const
{
    return isFillerLine(line);
}

PinRow TabStopRowParser::parse(std::string_view line) const
{
    // The last three values that are not empty, however many come before them.
    const std::string_view none = line.substr(line.size());
    std::string_view last[3] = {none, none, none};
    const auto keep = [&](std::size_t, const Field& value) {
        if (value.text.empty())
            return;
        last[0] = last[1];
        last[1] = last[2];
        last[2] = value.text;
    };
    // A row of n bytes has at most n + 1 values.
    if (line.size() <= kMaskedRow && shortRowValues(line, Separator::Tab, kMaskedRow + 1, keep))
        return PinRow{last[0], last[1], last[2]};
    std::string unquoted;
    FieldCursor values(line, Separator::Tab, unquoted);
    for (Field value{}; values.next(value);)
        keep(0, value);
    return PinRow{last[0], last[1], last[2]};
}

bool TabStopRowParser::isRule(std::string_view line)
{
    return line.find_first_not_of("- \t") == std::string_view::npos
        && static_cast<std::size_t>(std::count(line.begin(), line.end(), '-')) >= kMinRuleDashes;
}

bool TabStopRowParser::isTitleBlock(const std::vector<std::string_view>& lines)
{
    const auto anyHolds = [&](std::string_view word) {
        return std::any_of(lines.begin(), lines.end(), [&](std::string_view line) { return holdsWord(line, word); });
    };
    return lines.size() >= 2 && anyHolds("Pin") && anyHolds("Bank") && anyHolds("Package");
}

}  // namespace kelvane
