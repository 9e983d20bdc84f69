#include "PinoutLayout.h"

#include <string>
#include <vector>

#include "LineLookahead.h"
#include "PinoutFooter.h"
#include "PinoutText.h"
#include "TabStopRowParser.h"
#include "TitleRow.h"

namespace kelvane {
namespace {

// The plain tab layout skips its first two lines whatever they hold; a
// tab-separated title on the second is one of those lines, not a title. On the
// first it is the title: as a skipped line it would take the first row with it.
constexpr std::size_t kTabLayoutSkippedLines = 2;
constexpr std::size_t kMaxTitleBlockLines = 3;

// Comments may come quoted, as a spreadsheet writes a first cell that holds a comma.
bool isCommentLine(std::string_view line)
{
    auto first = line.find_first_not_of(" ");
    if (first == std::string_view::npos)
        return false;
    if (line[first] == '"')
        ++first;
    const std::string_view text = line.substr(first);
    return text.starts_with("#") || text.starts_with("--") || text.starts_with("//");
}

// How many values the line holds, up to two: the preamble needs no more.
std::size_t valueCount(std::string_view line, Separator separator)
{
    std::string unquoted;
    FieldCursor fields(line, separator, unquoted);
    std::size_t count = 0;
    for (Field field{}; count < 2 && fields.next(field);)
        count += field.text.empty() ? 0 : 1;
    return count;
}

// What may stand above a title: the device line, comments, padding, and any
// line of free text that doesn't read like a row of values.
bool isPreambleLine(std::string_view line, Separator separator)
{
    if (isFillerLine(line) || isCommentLine(line) || line.starts_with("Device/Package"))
        return true;
    return valueCount(line, separator) <= 1 && valueCount(line, Separator::Tab) <= 1;
}

bool preambleBefore(LineLookahead& lines, std::size_t end, Separator separator)
{
    for (std::size_t index = 0; index < end; ++index) {
        if (!isPreambleLine(*lines.peek(index), separator))
            return false;
    }
    return true;
}

// A title-like row above rows of another separator is no title: the rows seen
// below it must be separated the way the title row is.
bool rowsMatchTitle(LineLookahead& lines, std::size_t titleLine, bool tabSeparated)
{
    bool rowSeen = false;
    for (std::size_t index = titleLine + 1;; ++index) {
        const auto line = lines.peek(index);
        if (!line || isFooterLine(*line))
            return true;
        if (isFillerLine(*line)) {
            if (rowSeen)
                return true;
            continue;
        }
        if ((line->find('\t') != std::string_view::npos) != tabSeparated)
            return false;
        rowSeen = true;
    }
}

LayoutDetection titledLayout(const TitleRow& title, std::size_t titleLine)
{
    switch (title.separator) {
    case Separator::Tab:
        return LayoutDetection{PinoutLayout::TitledTab, titleLine, title};
    case Separator::Comma:
        return LayoutDetection{PinoutLayout::CommaSeparated, titleLine, title};
    case Separator::Blanks:
        break;
    }
    return LayoutDetection{PinoutLayout::SpaceAligned, titleLine, title};
}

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

std::string_view layoutName(PinoutLayout layout)
{
    switch (layout) {
    case PinoutLayout::Tab:
        return "tab layout";
    case PinoutLayout::TitledTab:
        return "titled tab layout";
    case PinoutLayout::SpaceAligned:
        return "space-aligned layout";
    case PinoutLayout::CommaSeparated:
        return "comma-separated layout";
    case PinoutLayout::TabStop:
        return "tab-stop layout";
    }
    return "tab layout";
}

LayoutDetection detectLayout(LineLookahead& lines)
{
    // The first title found decides: the file is of its layout, or, when what
    // stands around it doesn't fit, of the plain tab layout.
    for (std::size_t index = 0;; ++index) {
        const auto line = lines.peek(index);
        if (!line)
            return {};
        if (TabStopRowParser::isRule(*line)) {
            const auto block = titleBlockAbove(lines, index);
            if (!TabStopRowParser::isTitleBlock(block))
                continue;
            if (!preambleBefore(lines, index - block.size(), Separator::Tab) || !rowsMatchTitle(lines, index, true))
                return {};
            return LayoutDetection{PinoutLayout::TabStop, index, std::nullopt};
        }
        if (isCommentLine(*line))
            continue;
        if (const auto title = readTitleRow(*line)) {
            const bool tabSeparated = title->separator == Separator::Tab;
            if (tabSeparated && index > 0 && index < kTabLayoutSkippedLines)
                return {};
            if (!preambleBefore(lines, index, title->separator) || !rowsMatchTitle(lines, index, tabSeparated))
                return {};
            return titledLayout(*title, index);
        }
    }
}

}  // namespace kelvane
