/*
 * Copies the top left value of each merged range down into the rows below it, in the range's first
 * column. fillMergedRanges collects the copies as PlacedCell entries while counting cells and
 * bytes against ReadLimits, then sorts them by row and column. withCopies then walks the sheet's
 * rows and the copies together, like a merge of two sorted lists. textAt's binary search and that
 * merge both need sheet.rows in ascending index order.
 */
#include "MergedCells.h"

#include <algorithm>

#include "ReadLimits.h"
#include "SpreadsheetError.h"
#include "files/ShellQuote.h"

namespace kelvane::sheets {
namespace {

struct PlacedCell {
    std::uint32_t row;
    SheetCell cell;
};

const std::string* textAt(const Sheet& sheet, CellReference at)
{
    // Finds the row by binary search on its index; the cells within it are scanned one by one.
    const auto row = std::lower_bound(sheet.rows.begin(), sheet.rows.end(), at.row,
        [](const SheetRow& candidate, std::uint32_t index) { return candidate.index < index; });
    if (row == sheet.rows.end() || row->index != at.row)
        return nullptr;
    for (const SheetCell& cell : row->cells) {
        if (cell.column == at.column)
            return &cell.text;
    }
    return nullptr;
}

std::size_t cellCount(const Sheet& sheet)
{
    std::size_t count = 0;
    for (const SheetRow& row : sheet.rows)
        count += row.cells.size();
    return count;
}

// The rows with the copies among them; a cell that holds a value keeps it.
std::vector<SheetRow> withCopies(std::vector<SheetRow>& rows, std::vector<PlacedCell>& copies)
{
    std::vector<SheetRow> merged;
    auto copy = copies.begin();
    // Goes on while either list has entries left, taking the smaller current row each time: rows 2
    // and 5 with copies in rows 3 and 5 give rows 2, 3 and 5.
    for (auto row = rows.begin(); row != rows.end() || copy != copies.end();) {
        const std::uint32_t index = row == rows.end() ? copy->row
            : copy == copies.end()                    ? row->index
                                                      : std::min(row->index, copy->row);
        SheetRow out{index, {}};
        if (row != rows.end() && row->index == index)
            out.cells = std::move((row++)->cells);
        // Only the row's own cells are checked against each copy, so a cell that already holds a
        // value keeps it.
        const std::size_t own = out.cells.size();
        for (; copy != copies.end() && copy->row == index; ++copy) {
            const auto end = out.cells.begin() + static_cast<std::ptrdiff_t>(own);
            if (std::none_of(out.cells.begin(), end, [&](const SheetCell& c) { return c.column == copy->cell.column; }))
                out.cells.push_back(std::move(copy->cell));
        }
        // A stable sort places the appended copies among the row's own cells by column.
        std::stable_sort(out.cells.begin(), out.cells.end(),
            [](const SheetCell& a, const SheetCell& b) { return a.column < b.column; });
        merged.push_back(std::move(out));
    }
    return merged;
}

}  // namespace

void fillMergedRanges(Sheet& sheet, const std::vector<MergedRange>& ranges)
{
    std::vector<PlacedCell> copies;
    std::size_t cells = cellCount(sheet);
    std::size_t bytes = 0;
    for (const MergedRange& range : ranges) {
        const std::string* text = textAt(sheet, range.first);
        // A range whose top left cell is empty, or that spans no row below its first, adds
        // nothing.
        if (!text || range.last.row <= range.first.row)
            continue;
        // A range A2:C5 whose top left text is "VDD" adds 3 cells and 3 * 3 = 9 bytes.
        cells += range.last.row - range.first.row;
        bytes += std::size_t{range.last.row - range.first.row} * text->size();
        if (cells > ReadLimits::kSheetCells || bytes > ReadLimits::kSheetTextBytes) {
            throw SpreadsheetError("sheet " + shellQuoteAlways(sheet.name) + ": merged ranges copy more than "
                + std::to_string(ReadLimits::kSheetCells) + " cells or "
                + std::to_string(ReadLimits::kSheetTextBytes >> 20) + " MiB of text");
        }
        for (std::uint32_t row = range.first.row + 1; row <= range.last.row; ++row)
            copies.push_back(PlacedCell{row, SheetCell{range.first.column, *text}});
    }
    if (copies.empty())
        return;
    std::stable_sort(copies.begin(), copies.end(), [](const PlacedCell& a, const PlacedCell& b) {
        return a.row != b.row ? a.row < b.row : a.cell.column < b.cell.column;
    });
    // withCopies moves the cells out of the old rows, and its result then replaces them.
    sheet.rows = withCopies(sheet.rows, copies);
}

}  // namespace kelvane::sheets
