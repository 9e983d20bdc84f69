#pragma once

#include <string>

#include "SheetCells.h"

namespace kelvane::sheets {

// Appends the sheet's rows to text as the tab-separated lines the text layouts
// read: one line per row, an empty line for a row without cells, a cell that
// holds a tab, a line break or a double quote in double quotes with its quotes
// doubled. Raises SpreadsheetError when text would pass ReadLimits::kTextBytes.
void appendSheetText(const Sheet& sheet, std::string& text);

}  // namespace kelvane::sheets
