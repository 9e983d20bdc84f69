#include "PackageTable.h"

#include "RecordCells.h"
#include "layouts/LineLookahead.h"
#include "layouts/Preamble.h"

namespace kelvane {

namespace {

// A title row is a few hundred bytes; a record longer than the lines looked
// ahead at is a row of values, and is not split again by every layout's claim.
constexpr std::size_t kLongestTitleRecord = LineLookahead::kMaxChars;

std::optional<PlacedPackageTitle> packageTitleAt(LineLookahead& lines, std::size_t index, char separator)
{
    RecordJoiner joiner;
    RecordCells cells;
    std::size_t last = index;
    std::size_t size = lines.peek(index)->size();
    bool complete = joiner.add(*lines.peek(index), separator, cells);
    while (!complete) {
        const auto next = lines.peek(++last);
        if (next && (size += next->size()) > kLongestTitleRecord)
            return std::nullopt;
        complete = next ? joiner.add(*next, separator, cells) : joiner.finish(cells);
    }
    auto title = readPackageTitle(cells, separator);
    if (!title)
        return std::nullopt;
    return PlacedPackageTitle{std::move(*title), index + joiner.lineCount() - 1};
}

}  // namespace

std::optional<PlacedPackageTitle> packageTitleAt(LineLookahead& lines, std::size_t index)
{
    const PaddedView first = *lines.peek(index);
    if (first.size() > kLongestTitleRecord || isCommentLine(first))
        return std::nullopt;
    if (first.text().find('\t') != std::string_view::npos)
        return packageTitleAt(lines, index, '\t');
    // A title whose first cell is quoted over lines ("Ball<LF>Function") shows
    // its separator only on a later line.
    if (first.text().starts_with('"') && first.text().find(',') == std::string_view::npos) {
        if (auto title = packageTitleAt(lines, index, '\t'))
            return title;
    }
    return packageTitleAt(lines, index, ',');
}

}  // namespace kelvane
