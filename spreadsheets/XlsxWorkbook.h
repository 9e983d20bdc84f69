#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Workbook.h"
#include "WorkbookParts.h"
#include "ZipArchive.h"

namespace kelvane::sheets {

// An .xlsx workbook (Office Open XML): a zip file of XML parts, read with
// libzip and expat.
class XlsxWorkbook : public Workbook {
public:
    // Raises SpreadsheetError when the archive is no workbook.
    explicit XlsxWorkbook(ZipArchive archive);

    std::size_t sheetCount() const override { return parts_.sheets.size(); }
    std::string sheetName(std::size_t index) const override { return parts_.sheets.at(index).name; }
    Sheet readSheet(std::size_t index) override;

private:
    ZipArchive archive_;
    WorkbookParts parts_;
    std::vector<std::string> sharedStrings_;
};

}  // namespace kelvane::sheets
