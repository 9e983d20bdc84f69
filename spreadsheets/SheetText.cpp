/*
 * Renders a sheet as tab-separated lines, with empty lines standing for missing rows and tabs for
 * missing columns, and keeps the text it appends to within ReadLimits::kTextBytes.
 */
#include "SheetText.h"

#include "ReadLimits.h"
#include "SpreadsheetError.h"
#include "files/ShellQuote.h"

namespace kelvane::sheets {
namespace {

// A cell is quoted only when it holds a tab, line break or double quote. Example: a"b is written
// as "a""b".
void appendCell(std::string_view cell, std::string& text)
{
    if (cell.find_first_of("\t\r\n\"") == std::string_view::npos) {
        text.append(cell);
        return;
    }
    text.push_back('"');
    for (const char c : cell) {
        if (c == '"')
            text.push_back('"');
        text.push_back(c);
    }
    text.push_back('"');
}

}  // namespace

void appendSheetText(const Sheet& sheet, std::string& text)
{
    std::uint32_t nextRow = 0;
    for (const SheetRow& row : sheet.rows) {
        // Gaps and far columns cost a byte each: checked before they are written.
        const std::size_t last = row.cells.empty() ? 0 : row.cells.back().column;
        // Example: row 5 after nextRow 2 adds 3 line breaks, and a last cell in column 4 adds up
        // to 4 tabs.
        if (text.size() + (row.index - nextRow) + last > ReadLimits::kTextBytes)
            throw SpreadsheetError("sheet " + shellQuoteAlways(sheet.name) + ": its rows make more than "
                + std::to_string(ReadLimits::kTextBytes >> 20) + " MiB of text");
        text.append(row.index - nextRow, '\n');
        std::uint32_t column = 0;
        for (const SheetCell& cell : row.cells) {
            // Cells come by column, so this difference is the number of empty columns skipped,
            // plus the tab before this cell.
            text.append(cell.column - column, '\t');
            column = cell.column;
            appendCell(cell.text, text);
        }
        text.push_back('\n');
        nextRow = row.index + 1;
    }
    // The check above does not count the cells' own text, so the total is checked again here.
    if (text.size() > ReadLimits::kTextBytes)
        throw SpreadsheetError("sheet " + shellQuoteAlways(sheet.name) + ": its rows make more than "
            + std::to_string(ReadLimits::kTextBytes >> 20) + " MiB of text");
}

}  // namespace kelvane::sheets
