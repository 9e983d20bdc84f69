#pragma once

#include <cstdint>
#include <string>

#include "MemoryText.h"
#include "ReadLimits.h"
#include "SheetSnapshot.h"
#include "Workbook.h"

namespace kelvane::sheets {

// An .xls workbook (BIFF, as Excel 97 to 2003 wrote it), read with libfreexl
// in a child process, so that a fault of that library on a hostile file ends
// the child and the workbook is refused. Merged ranges are not known to that
// library: their value stays in the top left cell.
class XlsWorkbook : public Workbook {
public:
    // path: native bytes. Raises SpreadsheetError when the file is no
    // workbook that can be read, is encrypted, is beyond ReadLimits, or the
    // reader stopped on it; std::bad_alloc when the reader, which may grow by
    // readerBytes, ran out of memory.
    explicit XlsWorkbook(const std::string& path, std::uint64_t readerBytes = ReadLimits::kXlsReaderBytes);

    std::size_t sheetCount() const override { return snapshot_.sheetCount(); }
    std::string sheetName(std::size_t index) const override { return snapshot_.sheetName(index); }
    Sheet readSheet(std::size_t index) override { return snapshot_.readSheet(index); }

private:
    MemoryText sheets_;
    SheetSnapshot snapshot_;
};

}  // namespace kelvane::sheets
