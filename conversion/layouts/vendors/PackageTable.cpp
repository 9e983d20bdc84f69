#include "PackageTable.h"

#include "RecordCells.h"
#include "layouts/LineLookahead.h"
#include "layouts/Preamble.h"

namespace kelvane {

namespace {

std::optional<PlacedPackageTitle> packageTitleAt(LineLookahead& lines, std::size_t index, char separator)
{
    RecordJoiner joiner;
    RecordCells cells;
    std::size_t last = index;
    bool complete = joiner.add(*lines.peek(index), separator, cells);
    while (!complete) {
        const auto next = lines.peek(++last);
        complete = next ? joiner.add(*next, separator, cells) : joiner.finish(separator, cells);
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
    if (isCommentLine(first))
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
