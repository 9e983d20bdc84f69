#include "PackageTable.h"

#include "RecordCells.h"
#include "layouts/LineLookahead.h"
#include "layouts/Preamble.h"

namespace kelvane {

std::optional<PlacedPackageTitle> packageTitleAt(LineLookahead& lines, std::size_t index)
{
    const PaddedView first = *lines.peek(index);
    if (isCommentLine(first))
        return std::nullopt;
    const char separator = first.text().find('\t') != std::string_view::npos ? '\t' : ',';
    RecordJoiner joiner;
    RecordCells cells;
    std::size_t last = index;
    bool complete = joiner.add(first, separator, cells);
    while (!complete) {
        const auto next = lines.peek(++last);
        complete = next ? joiner.add(*next, separator, cells) : joiner.finish(separator, cells);
    }
    auto title = readPackageTitle(cells, separator);
    if (!title)
        return std::nullopt;
    return PlacedPackageTitle{std::move(*title), index + joiner.lineCount() - 1};
}

}  // namespace kelvane
