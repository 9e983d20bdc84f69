#include "TabStopRowParser.h"

#include <algorithm>

#include "PinoutFooter.h"
#include "PinoutText.h"

namespace kelvane {
namespace {

constexpr std::size_t kMinRuleDashes = 8;

bool holdsWord(std::u16string_view line, std::u16string_view word)
{
    std::vector<Field> words;
    splitWords(line, words);
    return std::any_of(words.begin(), words.end(), [&](const Field& each) { return each.text == word; });
}

}  // namespace

bool TabStopRowParser::endsRows(std::u16string_view line) const
{
    return isFillerLine(line) || isFooterLine(line);
}

bool TabStopRowParser::passesOver(std::u16string_view line) const
{
    return isFillerLine(line);
}

PinRow TabStopRowParser::parse(std::u16string_view line)
{
    splitter_.split(line, Separator::Tab, fields_);
    std::erase_if(fields_, [](const Field& field) { return field.text.empty(); });
    const auto fromEnd = [this](std::size_t back) {
        return back <= fields_.size() ? fields_[fields_.size() - back].text : std::u16string_view();
    };
    return PinRow{fromEnd(3), fromEnd(2), fromEnd(1)};
}

bool TabStopRowParser::isRule(std::u16string_view line)
{
    return line.find_first_not_of(u"- \t") == std::u16string_view::npos
        && static_cast<std::size_t>(std::count(line.begin(), line.end(), u'-')) >= kMinRuleDashes;
}

bool TabStopRowParser::isTitleBlock(const std::vector<std::u16string_view>& lines)
{
    const auto anyHolds = [&](std::u16string_view word) {
        return std::any_of(lines.begin(), lines.end(), [&](std::u16string_view line) { return holdsWord(line, word); });
    };
    return lines.size() >= 2 && anyHolds(u"Pin") && anyHolds(u"Bank") && anyHolds(u"Package");
}

}  // namespace kelvane
