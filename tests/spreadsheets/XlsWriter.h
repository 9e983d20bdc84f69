#pragma once

#include <string>
#include <utility>
#include <vector>

#include "WorkbookBuilder.h"

namespace kelvane::test {

// Writes an .xls (BIFF8) workbook of the named sheets' rows, the cells as
// worksheetXml takes them ("#17" is the number 17), with the generator script
// beside this file. Throws, saying what to install, when its interpreter or
// the xlwt module is missing: the tests need it, they don't skip without it.
void writeXls(const std::string& path, const std::vector<std::pair<std::string, SheetRows>>& sheets);

}  // namespace kelvane::test
