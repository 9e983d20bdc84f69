#pragma once

#include <vector>

#include "SheetCells.h"
#include "WorksheetXml.h"

namespace kelvane::sheets {

// Gives each row of a merged range the value of its top left cell, in the
// range's first column: a bank merged over the rows of its pins reads as the
// bank of each. Across columns the value stays in the first, so that a title
// merged over two columns names one column. Raises SpreadsheetError when the
// copies would take the sheet beyond ReadLimits::kSheetCells.
void fillMergedRanges(Sheet& sheet, const std::vector<MergedRange>& ranges);

}  // namespace kelvane::sheets
