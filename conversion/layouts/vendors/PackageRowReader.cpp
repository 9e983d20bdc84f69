#include "PackageRowReader.h"

#include <array>
#include <string>
#include <vector>

#include "bytes/PaddedView.h"
#include "RecordCells.h"
#include "bytes/ByteBlock.h"
#include "layouts/LineLookahead.h"
#include "layouts/PinoutText.h"

namespace kelvane {
namespace {

// Pins without a bank are grouped as a bank of this name.
const std::string kNoBank = "NA" + std::string(kReadPadding, '\0');

// Every title names its pins' column "... Function" or "Pin Name": a row
// without such a cell is not read as a title, which takes far longer.
constexpr std::array<std::string_view, 4> kTitleEnds = {"unction", "UNCTION", "in Name", "IN NAME"};

// A line that may be part of a title row, or of a quoted cell over lines.
bool mayBeTitleLine(std::string_view line)
{
    if (line.find('"') != std::string_view::npos)
        return true;
    for (const std::string_view end : kTitleEnds) {
        if (line.find(end) != std::string_view::npos)
            return true;
    }
    return false;
}

class TableReader {
public:
    TableReader(const PackageTitle& title, PackagePinSink& sink)
        : sink_(sink)
    {
        start(title);
    }

    void take(const RecordCells& cells)
    {
        const std::string_view first = cells[0];
        if (first.starts_with("#") || (cells.size() == 1 && first.empty()))
            return;
        if (mayBeTitle(cells)) {
            if (auto title = readPackageTitle(cells, title_.separator); title && title->vendor == title_.vendor) {
                start(*title);
                return;
            }
        }
        const std::string_view name = cells[title_.nameColumn];
        if (name.empty() || (dedicated() && name.starts_with("Total ")))
            return;
        std::string_view bank = title_.bankColumn ? cells[*title_.bankColumn] : std::string_view();
        if (bank.empty() || bank == "-")
            bank = std::string_view(kNoBank.data(), 2);
        for (std::size_t at = 0; at < title_.packages.size(); ++at) {
            const std::string_view cell = cells[title_.packages[at].column];
            if (dedicated())
                takeNumberList(indices_[at], bank, cell, name);
            else if (!cell.empty() && cell != "-")
                sink_.pin(indices_[at], bank, cell, name);
        }
    }

private:
    static bool mayBeTitle(const RecordCells& cells) { return cells.anyEndsWith(kTitleEnds); }

    bool dedicated() const { return title_.shape == TableShape::IntelDedicated; }

    void start(const PackageTitle& title)
    {
        title_ = title;
        indices_.clear();
        for (const PackageColumn& package : title_.packages)
            indices_.push_back(sink_.packageIndex(package.name));
    }

    // "4, 20, 33, 40": one pin for each number.
    void takeNumberList(std::size_t package, std::string_view bank, std::string_view cell, std::string_view name)
    {
        while (!cell.empty()) {
            const auto comma = cell.find(',');
            const std::string_view number = trimBlanks(cell.substr(0, comma));
            if (!number.empty() && number != "-")
                sink_.pin(package, bank, number, name);
            if (comma == std::string_view::npos)
                break;
            cell.remove_prefix(comma + 1);
        }
    }

    PackagePinSink& sink_;
    PackageTitle title_;
    std::vector<std::size_t> indices_;
};

}  // namespace

void readPackageRows(const PackageTitle& title, LineLookahead& lines, PackagePinSink& sink, bool titlesOnly)
{
    TableReader reader(title, sink);
    RecordJoiner joiner;
    RecordCells cells;
    PaddedView line;
    while (lines.next(line)) {
        if (titlesOnly && !joiner.holding() && !mayBeTitleLine(line))
            continue;
        if (joiner.add(line, title.separator, cells))
            reader.take(cells);
    }
    if (joiner.finish(title.separator, cells))
        reader.take(cells);
}

}  // namespace kelvane
