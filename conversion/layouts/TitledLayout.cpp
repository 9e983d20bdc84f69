#include "TitledLayout.h"

#include "LineLookahead.h"
#include "Preamble.h"
#include "TitleRow.h"

namespace kelvane {
namespace {

// The plain tab layout skips its first two lines whatever they hold; a
// tab-separated title on the second is one of those lines, not a title. On the
// first it is the title: as a skipped line it would take the first row with it.
constexpr std::size_t kTabLayoutSkippedLines = 2;

PinoutLayout layoutOf(Separator separator)
{
    switch (separator) {
    case Separator::Tab:
        return PinoutLayout::TitledTab;
    case Separator::Comma:
        return PinoutLayout::CommaSeparated;
    case Separator::Blanks:
        break;
    }
    return PinoutLayout::SpaceAligned;
}

}  // namespace

LayoutClaim<TitledLayout::Rows> TitledLayout::claim(LineLookahead& lines, std::size_t index)
{
    using Claim = LayoutClaim<Rows>;
    const std::string_view line = *lines.peek(index);
    // A title row is a few hundred bytes: a far longer line is a row of values.
    if (line.size() > LineLookahead::kMaxChars || isCommentLine(line))
        return Claim::notMine();
    const auto title = readTitleRow(line);
    if (!title)
        return Claim::notMine();
    const bool tabSeparated = title->separator == Separator::Tab;
    if (tabSeparated && index > 0 && index < kTabLayoutSkippedLines)
        return Claim::unfit();
    if (!preambleBefore(lines, index, title->separator) || !rowsMatchTitle(lines, index, tabSeparated))
        return Claim::unfit();
    return Claim::mine(layoutOf(title->separator), index, TitledRowParser(*title));
}

}  // namespace kelvane
