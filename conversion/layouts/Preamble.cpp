#include "Preamble.h"

#include <string>

#include "LineLookahead.h"
#include "PinoutFooter.h"
#include "PinoutText.h"

namespace kelvane {
namespace {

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

bool isPreambleLine(std::string_view line, Separator separator)
{
    if (isFillerLine(line) || isCommentLine(line) || line.starts_with("Device/Package"))
        return true;
    return valueCount(line, separator) <= 1 && valueCount(line, Separator::Tab) <= 1;
}

}  // namespace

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

bool preambleBefore(LineLookahead& lines, std::size_t end, Separator separator)
{
    for (std::size_t index = 0; index < end; ++index) {
        if (!isPreambleLine(*lines.peek(index), separator))
            return false;
    }
    return true;
}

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
        if ((line->text().find('\t') != std::string_view::npos) != tabSeparated)
            return false;
        rowSeen = true;
    }
}

}  // namespace kelvane
