#pragma once

#include <string>
#include <vector>

#include "Workbook.h"

namespace kelvane::sheets {

// An .xls workbook (BIFF, as Excel 97 to 2003 wrote it), read with libfreexl.
// Merged ranges are not known to that library: their value stays in the top
// left cell.
class XlsWorkbook : public Workbook {
public:
    // path: native bytes. Raises SpreadsheetError when the file is no
    // workbook that can be read, is encrypted, or is beyond ReadLimits.
    explicit XlsWorkbook(const std::string& path);
    ~XlsWorkbook() override;
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    std::size_t sheetCount() const override { return names_.size(); }
    std::string sheetName(std::size_t index) const override { return names_.at(index); }
    Sheet readSheet(std::size_t index) override;

private:
    void readSheetNames();

    const void* handle_ = nullptr;
    std::vector<std::string> names_;
};

}  // namespace kelvane::sheets
