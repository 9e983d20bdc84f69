#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::sheets {

class UnpackBudget;
class ZipArchive;

struct SheetPart {
    std::string name;    // as the workbook's tab shows it
    std::size_t member;  // the archive member of its XML
};

// Where a workbook's sheets and shared strings are, from its workbook part and
// that part's relationships. Raises SpreadsheetError when they are not there.
struct WorkbookParts {
    std::vector<SheetPart> sheets;
    std::optional<std::size_t> sharedStrings;
};

WorkbookParts findWorkbookParts(const ZipArchive& archive, UnpackBudget& budget);

}  // namespace kelvane::sheets
