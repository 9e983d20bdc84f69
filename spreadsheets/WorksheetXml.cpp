/*
 * Builds a Sheet from a worksheet part as an XML handler. start, end and text track whether the
 * parser is inside a cell, a <v> value, a <t> run or a phonetic <rPh> run. Text is gathered into
 * value_ only inside <v> or <t> and outside <rPh>. At </c>, cellText turns value_ into what the
 * cell shows, and a non-empty result joins the current row. A row or cell without an r attribute
 * takes the position after the previous one. Text bytes and cell counts are checked as they grow,
 * and takeSheet puts rows and cells in order after the parse.
 */
#include "WorksheetXml.h"

#include <algorithm>
#include <charconv>

#include "CellEscapes.h"
#include "CellNumber.h"
#include "ReadLimits.h"
#include "SpreadsheetError.h"
#include "files/ShellQuote.h"

namespace kelvane::sheets {

// shared_ is a reference, so the shared strings must outlive the handler.
WorksheetXml::WorksheetXml(std::string sheetName, const std::vector<std::string>& sharedStrings)
    : shared_(sharedStrings)
{
    sheet_.name = std::move(sheetName);
}

void WorksheetXml::fail(const std::string& what) const
{
    throw SpreadsheetError("sheet " + shellQuoteAlways(sheet_.name) + ": " + what);
}

void WorksheetXml::start(std::string_view name, const char** attributes)
{
    if (name == "row") {
        const char* number = attribute(attributes, "r");
        if (number) {
            const auto row = readRowNumber(number);
            if (!row)
                fail("row number " + shellQuote(number) + " is beyond 1048576");
            // A row without r follows the previous row. Each row starts its cells at column 0.
            nextRow_ = *row;
        }
        cell_ = CellReference{nextRow_, 0};
        ++nextRow_;
    } else if (name == "c") {
        startCell(attributes);
    } else if (inCell_ && name == "v") {
        inValue_ = true;
    } else if (inCell_ && name == "t") {
        inText_ = true;
        // A rich-text cell has several <t> runs joined in value_, so only this run's part is
        // unescaped at its end. Example: <t>ab</t><t>c</t> gives "abc".
        textStart_ = value_.size();
    } else if (inCell_ && name == "rPh") {
        inPhonetic_ = true;
    } else if (name == "mergeCell") {
        const std::string_view ref = attribute(attributes, "ref") ? attribute(attributes, "ref") : "";
        const auto colon = ref.find(':');
        const auto first = readCellReference(ref.substr(0, colon));
        // A ref without a colon is a range of one cell.
        const auto last = colon == std::string_view::npos ? first : readCellReference(ref.substr(colon + 1));
        if (!first || !last)
            fail("merged range " + shellQuoteAlways(ref) + " is no range of cells");
        merged_.push_back(MergedRange{*first, *last});
    }
}

void WorksheetXml::startCell(const char** attributes)
{
    // Without r, the cell keeps the position set by its row's start or by the previous cell.
    if (const char* ref = attribute(attributes, "r")) {
        const auto cell = readCellReference(ref);
        if (!cell)
            fail("cell reference " + shellQuoteAlways(ref) + " is beyond the last cell, XFD1048576");
        cell_ = *cell;
    }
    const char* type = attribute(attributes, "t");
    // A cell without a type is a number.
    type_ = type ? type : "n";
    value_.clear();
    inCell_ = true;
}

void WorksheetXml::end(std::string_view name)
{
    if (name == "v") {
        inValue_ = false;
    } else if (name == "t" && inText_) {
        inText_ = false;
        decodeEscapesFrom(value_, textStart_);
    } else if (name == "rPh") {
        inPhonetic_ = false;
    } else if (name == "c" && inCell_) {
        endCell();
    }
}

void WorksheetXml::text(std::string_view text)
{
    // Whitespace between elements and phonetic text are not taken.
    if (!inCell_ || !(inValue_ || inText_) || inPhonetic_)
        return;
    // bytes_ counts the whole sheet, shared strings included.
    bytes_ += text.size();
    if (bytes_ > ReadLimits::kSheetTextBytes)
        fail("cells of more than " + std::to_string(ReadLimits::kSheetTextBytes >> 20) + " MiB of text");
    value_.append(text);
}

std::string WorksheetXml::cellText()
{
    if (type_ == "s") {
        std::size_t index = 0;
        // The whole value must be a decimal index within the table, so "12 " or "" fail. Example:
        // "90" with 12 strings raises the error.
        const auto [end, error] = std::from_chars(value_.data(), value_.data() + value_.size(), index);
        if (error != std::errc{} || end != value_.data() + value_.size() || index >= shared_.size()) {
            fail("cell " + cellName(cell_) + " names shared string " + shellQuoteAlways(value_) + ", but there are "
                + std::to_string(shared_.size()));
        }
        bytes_ += shared_[index].size();
        return shared_[index];
    }
    if (type_ == "b")
        return value_ == "1" ? "TRUE" : "FALSE";
    if (type_ == "n")
        return shownNumber(value_);
    return std::move(value_);  // inlineStr, str (a formula's text), e (an error such as #N/A)
}

void WorksheetXml::endCell()
{
    // The flags are cleared before cellText, which may raise.
    inCell_ = inValue_ = inText_ = inPhonetic_ = false;
    std::string text = cellText();
    const CellReference cell = cell_;
    // A following cell without r lands one column to the right.
    ++cell_.column;
    // Empty cells are neither stored nor counted against kSheetCells.
    if (text.empty())
        return;
    if (++cells_ > ReadLimits::kSheetCells)
        fail("more than " + std::to_string(ReadLimits::kSheetCells) + " cells");
    // Out-of-order input can make two SheetRows with the same index; takeSheet merges them.
    if (sheet_.rows.empty() || sheet_.rows.back().index != cell.row)
        sheet_.rows.push_back(SheetRow{cell.row, {}});
    sheet_.rows.back().cells.push_back(SheetCell{cell.column, std::move(text)});
}

Sheet WorksheetXml::takeSheet()
{
    // Rows and cells come in order from every writer known; a file that lists
    // them otherwise is put in order, the last of a cell given twice kept.
    auto byIndex = [](const SheetRow& a, const SheetRow& b) { return a.index < b.index; };
    auto byColumn = [](const SheetCell& a, const SheetCell& b) { return a.column < b.column; };
    // The stable sort keeps file order among equal indexes, so a cell given twice stays after its
    // earlier copy.
    std::stable_sort(sheet_.rows.begin(), sheet_.rows.end(), byIndex);
    std::vector<SheetRow> rows;
    for (SheetRow& row : sheet_.rows) {
        if (!rows.empty() && rows.back().index == row.index) {
            for (SheetCell& cell : row.cells)
                rows.back().cells.push_back(std::move(cell));
        } else {
            rows.push_back(std::move(row));
        }
    }
    for (SheetRow& row : rows) {
        std::stable_sort(row.cells.begin(), row.cells.end(), byColumn);
        // unique over the reversed cells keeps the last cell of each column in file order and
        // gathers the kept cells at the end. Example: columns 1, 3, 3 with texts a, b, c keep a
        // and c, and the cells in front are erased.
        auto last = std::unique(row.cells.rbegin(), row.cells.rend(),
            [](const SheetCell& a, const SheetCell& b) { return a.column == b.column; });
        row.cells.erase(row.cells.begin(), last.base());
    }
    sheet_.rows = std::move(rows);
    // sheet_ is moved out, so takeSheet is called once, after the parse.
    return std::move(sheet_);
}

}  // namespace kelvane::sheets
