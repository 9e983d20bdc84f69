#pragma once

#include <map>
#include <string>
#include <vector>

namespace kelvane::test {

// Parts of a zip file by member name; written in name order.
using ZipParts = std::map<std::string, std::string>;

// Writes a zip file of the parts with libzip.
void writeZip(const std::string& path, const ZipParts& parts);

// A sheet as the rows of a table: each cell written as an inline string, a
// number when it starts with '#' ("#17" is the number 17), none when empty.
using SheetRows = std::vector<std::vector<std::string>>;

// The worksheet XML of the rows, with extra after the sheet's data (such as <mergeCells>).
std::string worksheetXml(const SheetRows& rows, const std::string& extra = {});
// The same with each text cell naming its string in shared, where it is added
// once, as spreadsheet programs save them.
std::string sharedStringWorksheetXml(const SheetRows& rows, std::vector<std::string>& shared);
// A worksheet of the XML between <sheetData> and </sheetData>, as given.
std::string worksheetOf(const std::string& sheetData, const std::string& extra = {});

// The parts of a workbook of the named sheets' XML, in order, with the
// shared strings given.
ZipParts workbookParts(
    const std::vector<std::pair<std::string, std::string>>& sheets, const std::vector<std::string>& shared = {});

}  // namespace kelvane::test
