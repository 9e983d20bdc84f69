#include "TabStopLayout.h"

#include <string_view>
#include <vector>

#include "LineLookahead.h"
#include "PinoutText.h"
#include "Preamble.h"

namespace kelvane {
namespace {

constexpr std::size_t kMaxTitleBlockLines = 3;

// The lines of the title block that ends right above ruleLine, top first.
std::vector<std::string_view> titleBlockAbove(LineLookahead& lines, std::size_t ruleLine)
{
    std::vector<std::string_view> block;
    for (std::size_t index = ruleLine; index > 0 && block.size() < kMaxTitleBlockLines; --index) {
        const std::string_view line = *lines.peek(index - 1);
        if (isFillerLine(line) || isCommentLine(line))
            break;
        block.insert(block.begin(), line);
    }
    return block;
}

}  // namespace

LayoutClaim<TabStopLayout::Rows> TabStopLayout::claim(LineLookahead& lines, std::size_t index)
{
    using Claim = LayoutClaim<Rows>;
    if (!TabStopRowParser::isRule(*lines.peek(index)))
        return Claim::notMine();
    const auto block = titleBlockAbove(lines, index);
    if (!TabStopRowParser::isTitleBlock(block))
        return Claim::notMine();
    if (!preambleBefore(lines, index - block.size(), Separator::Tab) || !rowsMatchTitle(lines, index, true))
        return Claim::unfit();
    return Claim::mine(PinoutLayout::TabStop, index, TabStopRowParser{});
}

}  // namespace kelvane
