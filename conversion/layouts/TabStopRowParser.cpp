#include "TabStopRowParser.h"

#include <algorithm>
#include <string>

#include "FieldCursor.h"
#include "PinoutText.h"

namespace kelvane {
namespace {

constexpr std::size_t kMinRuleDashes = 8;

}  // namespace

bool TabStopRowParser::passesOver(std::string_view line) const
{
    return isFillerLine(line);
}

PinRow TabStopRowParser::parseByCursor(PaddedView line)
{
    LastValues last;
    std::string unquoted;
    FieldCursor values(line, Separator::Tab, unquoted);
    // Tab values are never unquoted: each lies in the line.
    for (Field value{}; values.next(value);)
        last.keep(line.part(static_cast<std::size_t>(value.text.data() - line.data()), value.text.size()));
    return last.row();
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
