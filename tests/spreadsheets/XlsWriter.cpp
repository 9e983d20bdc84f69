/*
 * Writes .xls fixtures with an outside generator. The named sheets are written as JSON to a file
 * beside the target, KELVANE_XLS_WRITER runs under KELVANE_TEST_PYTHON to turn that file into the
 * workbook, and the JSON file is then removed.
 */
#include "XlsWriter.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "Files.h"
#include "RunProgram.h"

namespace kelvane::test {
namespace {

std::string jsonString(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// The result has the shape [[name,[[cell,...],...]],...], one entry per sheet in the given order.
std::string sheetsJson(const std::vector<std::pair<std::string, SheetRows>>& sheets)
{
    // Appended piece by piece: GCC 12 at -O3 takes "," + std::string for an overlapping copy.
    std::string json = "[";
    for (const auto& [name, rows] : sheets) {
        // A size above 1 means an earlier sheet has already been written, so a comma is needed
        // first.
        json.append(json.size() > 1 ? ",[" : "[").append(jsonString(name)).append(",[");
        for (std::size_t row = 0; row < rows.size(); ++row) {
            json += row ? ",[" : "[";
            for (std::size_t column = 0; column < rows[row].size(); ++column)
                json.append(column ? "," : "").append(jsonString(rows[row][column]));
            json += "]";
        }
        json += "]]";
    }
    return json + "]";
}

}  // namespace

void writeXls(const std::string& path, const std::vector<std::pair<std::string, SheetRows>>& sheets)
{
    const std::string rowsFile = path + ".sheets.json";
    writeFile(rowsFile, sheetsJson(sheets));
    const ProgramResult result = runProgram(KELVANE_TEST_PYTHON, {KELVANE_XLS_WRITER, rowsFile, path});
    // The JSON file is removed before the exit status is checked, so it goes away whether the
    // script succeeded or failed.
    std::remove(rowsFile.c_str());
    if (result.exitCode != 0)
        throw std::runtime_error("writing an .xls fixture needs " KELVANE_TEST_PYTHON
                                 " with the xlwt module (Debian: python3-xlwt); exit status "
            + std::to_string(result.exitCode) + ": " + result.err);
}

}  // namespace kelvane::test
