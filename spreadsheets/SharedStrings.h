#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvane::sheets {

class UnpackBudget;
class ZipArchive;

// The workbook's table of shared strings, each with the text of its runs
// joined; none when the workbook has no such part. Raises SpreadsheetError
// beyond ReadLimits.
std::vector<std::string> readSharedStrings(
    const ZipArchive& archive, std::optional<std::size_t> member, UnpackBudget& budget);

}  // namespace kelvane::sheets
