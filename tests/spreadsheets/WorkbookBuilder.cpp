/*
 * Builds small .xlsx packages by hand for tests. sheetData turns SheetRows into <row> and <c>
 * elements and lets the caller choose how a text cell is written: worksheetXml writes it inline,
 * while sharedStringWorksheetXml writes an index into a shared list that it grows as it goes.
 * worksheetOf wraps either result in a worksheet document. workbookParts then gathers the sheets,
 * their relationships, an optional sharedStrings part and a content-types part into a map keyed by
 * member name, and writeZip stores that map with libzip. Every sheet that adds to the shared list
 * must be built before that list is passed to workbookParts.
 */
#include "WorkbookBuilder.h"

#include <zip.h>

#include <stdexcept>
#include <unordered_map>

namespace kelvane::test {
namespace {

// Replaces & and < with entities and copies every other byte unchanged, so "a<b&c" becomes
// "a&lt;b&amp;c".
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out.push_back(c);
    }
    return out;
}

// Turns a zero-based column index into letters, counting in base 26 with no zero digit. Column 0
// gives "A" and column 25 gives "Z". Column 26 gives number 27, which writes 'A' and continues
// with 1, so the result is "AA". Column 27 gives "AB".
std::string columnName(std::size_t column)
{
    std::string name;
    for (std::size_t number = column + 1; number > 0; number = (number - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (number - 1) % 26));
    return name;
}

// The <sheetData> of the rows, each text cell written by textCell(reference, text).
template <typename TextCell>
std::string sheetData(const SheetRows& rows, TextCell textCell)
{
    std::string data;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string number = std::to_string(row + 1);
        data += "<row r=\"" + number + "\">";
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const std::string& cell = rows[row][column];
            const std::string ref = columnName(column) + number;
            // The text after '#' goes into <v> unchanged, with no type attribute and no check that
            // it is numeric. An empty cell writes nothing, but the column index still advances, so
            // the cells after it keep their letters.
            if (cell.starts_with('#'))
                data += "<c r=\"" + ref + "\"><v>" + cell.substr(1) + "</v></c>";
            else if (!cell.empty())
                data += textCell(ref, cell);
        }
        // Every row is written, empty ones included, so row r is always the vector's index plus
        // one.
        data += "</row>";
    }
    return data;
}

// These are the namespace URIs for the SpreadsheetML main schema and for relationships, shared by
// the workbook, worksheet and sst elements.
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

}  // namespace

void writeZip(const std::string& path, const ZipParts& parts)
{
    int error = 0;
    // ZIP_TRUNCATE replaces any existing file at the path rather than adding to it.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("can't create " + path);
    for (const auto& [name, bytes] : parts) {
        // The buffer source does not own the bytes (freep is 0), and libzip reads them when
        // zip_close runs. That works here because parts lives longer than the archive.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // After a successful add the archive owns the source. It is freed here only because
            // creating or adding it failed.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("can't add " + name);
        }
    }
    // zip_close is where the file is actually written. When it fails the archive is still open, so
    // zip_discard releases it without writing.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("can't write " + path);
    }
}

std::string worksheetOf(const std::string& sheetData, const std::string& extra)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"") + kMain
        + "\"><sheetData>" + sheetData + "</sheetData>" + extra + "</worksheet>";
}

std::string worksheetXml(const SheetRows& rows, const std::string& extra)
{
    return worksheetOf(sheetData(rows,
                           [](const std::string& ref, const std::string& text) {
                               return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + escaped(text) + "</t></is></c>";
                           }),
        extra);
}

std::string sharedStringWorksheetXml(const SheetRows& rows, std::vector<std::string>& shared)
{
    // The map is seeded from the strings already in shared, so a second sheet reuses the indexes
    // of the first. try_emplace keeps the first index when shared already holds a duplicate.
    std::unordered_map<std::string, std::size_t> indexOf;
    for (std::size_t index = 0; index < shared.size(); ++index)
        indexOf.try_emplace(shared[index], index);
    return worksheetOf(sheetData(rows, [&](const std::string& ref, const std::string& text) {
        // A new string gets index shared.size() just before it is appended. For example, with
        // shared {"IO"} and cells "IO", "GND", "IO", the indexes are 0, 1, 0 and shared ends as
        // {"IO","GND"}.
        const auto [place, added] = indexOf.try_emplace(text, shared.size());
        if (added)
            shared.push_back(text);
        return "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(place->second) + "</v></c>";
    }));
}

ZipParts workbookParts(
    const std::vector<std::pair<std::string, std::string>>& sheets, const std::vector<std::string>& shared)
{
    ZipParts parts;
    std::string workbook = std::string("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelations + "\"><sheets>";
    std::string relations = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t index = 0; index < sheets.size(); ++index) {
        // Sheets are numbered from 1, with the same number used for rId, sheetId and the
        // sheetN.xml file name, so each relationship points at the part added below.
        const std::string id = "rId" + std::to_string(index + 1);
        const std::string part = "worksheets/sheet" + std::to_string(index + 1) + ".xml";
        workbook += "<sheet name=\"" + escaped(sheets[index].first) + "\" sheetId=\"" + std::to_string(index + 1)
            + "\" r:id=\"" + id + "\"/>";
        relations += "<Relationship Id=\"" + id + "\" Type=\"" + kRelations + "/worksheet\" Target=\"" + part + "\"/>";
        parts["xl/" + part] = sheets[index].second;
    }
    if (!shared.empty()) {
        std::string strings = std::string("<sst xmlns=\"") + kMain + "\">";
        for (const std::string& text : shared)
            strings += "<si><t>" + escaped(text) + "</t></si>";
        parts["xl/sharedStrings.xml"] = strings + "</sst>";
        // The fixed Id rIdS cannot clash with the numbered rId values given to the sheets.
        relations += "<Relationship Id=\"rIdS\" Type=\"" + std::string(kRelations)
            + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    }
    parts["xl/workbook.xml"] = workbook + "</sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] = relations + "</Relationships>";
    // The content-types part is written as an empty Types element with no Default or Override
    // entries.
    parts["[Content_Types].xml"] = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    return parts;
}

}  // namespace kelvane::test
