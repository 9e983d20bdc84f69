#pragma once

#include <memory>
#include <string>

#include "Workbook.h"

namespace kelvane::sheets {

// What a file is by its first bytes, whatever its name says: a renamed .xlsx
// is read as one.
enum class FileKind { Text, Zip, Ole };

// Text also for a file that can't be opened: the converter reports that.
FileKind fileKindOf(const std::string& path);

// The workbook of a file of kind Zip or Ole; raises SpreadsheetError.
std::unique_ptr<Workbook> openWorkbook(const std::string& path, FileKind kind);

}  // namespace kelvane::sheets
