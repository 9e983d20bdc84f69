#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "SheetCells.h"

namespace kelvane::sheets {

// A spreadsheet file's sheets, read one at a time so that only one sheet's
// cells are held. Every call may raise SpreadsheetError.
class Workbook {
public:
    virtual ~Workbook() = default;
    virtual std::size_t sheetCount() const = 0;
    virtual std::string sheetName(std::size_t index) const = 0;
    virtual Sheet readSheet(std::size_t index) = 0;
};

}  // namespace kelvane::sheets
