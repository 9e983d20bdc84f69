#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ReadLimits.h"
#include "UnpackBudget.h"
#include "Workbook.h"
#include "WorkbookParts.h"
#include "ZipArchive.h"

namespace kelvane::sheets {

// An .xlsx workbook (Office Open XML): a zip file of XML parts, read with
// libzip and expat.
class XlsxWorkbook : public Workbook {
public:
    // Raises SpreadsheetError when the archive is no workbook; it and every
    // read after raise it too once the parts read unpack to more than
    // unpackLimit bytes together.
    explicit XlsxWorkbook(ZipArchive archive, std::uint64_t unpackLimit = ReadLimits::kWorkbookBytes);

    std::size_t sheetCount() const override { return parts_.sheets.size(); }
    std::string sheetName(std::size_t index) const override { return parts_.sheets.at(index).name; }
    Sheet readSheet(std::size_t index) override;
    // The bytes its parts unpacked to so far, each time one was read.
    std::uint64_t unpackedBytes() const noexcept { return budget_.spent(); }

private:
    ZipArchive archive_;
    UnpackBudget budget_;
    WorkbookParts parts_;
    std::vector<std::string> sharedStrings_;
    // The cells of the last part read that more than one sheet names, so that
    // the sheets after it that name it too don't read it again.
    std::vector<std::size_t> sharedParts_;
    std::optional<std::size_t> keptPart_;
    Sheet kept_;
};

}  // namespace kelvane::sheets
