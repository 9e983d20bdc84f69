#pragma once

#include <string>

namespace kelvane::sheets {

class MemoryText;

// Reads the .xls workbook at path with libfreexl and appends its sheets to out
// in the form SheetSnapshot reads. Raises SpreadsheetError when the file is no
// workbook that can be read, is encrypted, or is beyond ReadLimits. Meant for
// a child process: a fault of the library then ends only that process.
void writeXlsSnapshot(const std::string& path, MemoryText& out);

}  // namespace kelvane::sheets
