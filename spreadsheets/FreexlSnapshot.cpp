/*
 * Converts an .xls workbook, through libfreexl, into the snapshot text SheetSnapshot reads. It
 * opens the file twice. checkSizes first opens it with freexl_open_info to total every sheet's
 * stated rows times columns against ReadLimits. Only then does writeXlsSnapshot open it fully,
 * read the sheet names and append the header and each sheet in turn. TextBudget carries the
 * workbook's text count across sheets, while each readSheet counts its own sheet. The library's
 * memory failures become std::bad_alloc; every other refusal becomes a SpreadsheetError with a
 * message for the user.
 */
#include "FreexlSnapshot.h"

#include <freexl.h>

#include <cerrno>
#include <cstdio>

#include "CellNumber.h"
#include "MemoryText.h"
#include "ReadLimits.h"
#include "SheetSnapshot.h"
#include "SpreadsheetError.h"
#include "files/ShellQuote.h"

namespace kelvane::sheets {
namespace {

// libfreexl's handle is closed on every way out, a refusal's included.
struct HandleCloser {
    const void* handle;
    // Built right after each open call, so the handle is closed on every throw that follows, the
    // one for a failed open included.
    ~HandleCloser() { freexl_close(handle); }
};

// A code of this file's own, passed by readSheetNames so that openErrorText gives the encryption
// message.
constexpr int kEncrypted = 1;

// An allocation that fails as the library opens a workbook may go unreported
// (the open succeeds, with no workbook: its sheet count then fails, error -18)
// or be reported as another error: the C library's ENOMEM, cleared before
// the call, tells it for what it is.
template <typename Call>
int checked(Call call)
{
    // Cleared so that an ENOMEM left by an earlier call is not taken for this one's.
    errno = 0;
    const int code = call();
    if (code == FREEXL_INSUFFICIENT_MEMORY || errno == ENOMEM)
        throw std::bad_alloc();
    return code;
}

std::string openErrorText(int code)
{
    if (code == FREEXL_INSUFFICIENT_MEMORY)
        throw std::bad_alloc();
    if (code == kEncrypted)
        return "encrypted; save it without a password";
    // A workbook saved with a password is such a container around the encrypted .xlsx.
    if (code == FREEXL_BIFF_WORKBOOK_NOT_FOUND)
        return "an Office container without a workbook: encrypted, or a document of another kind";
    // The library's code stays in the message, so two damaged files can be told apart.
    const std::string number = " (error " + std::to_string(code) + " of libfreexl)";
    switch (code) {
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
    case FREEXL_CRAFTED_FILE:
        return "an .xls workbook cut short or damaged" + number;
    default:
        return "not an .xls workbook that can be read" + number;
    }
}

// Every sheet's size is checked before the cells are loaded: the library
// makes room for rows times columns of each sheet as its header states them,
// all sheets at once.
void checkSizes(const std::string& path)
{
    const void* info = nullptr;
    const int opened = checked([&] { return freexl_open_info(path.c_str(), &info); });
    const HandleCloser closer{info};
    if (opened != FREEXL_OK)
        throw SpreadsheetError(openErrorText(opened));
    unsigned int sheets = 0;
    // A workbook whose sheet count can't be read gets the default "not an .xls workbook that can
    // be read" message.
    if (freexl_get_info(info, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        throw SpreadsheetError(openErrorText(FREEXL_BIFF_ILLEGAL_SHEET_INDEX));
    std::size_t cells = 0;
    for (unsigned int index = 0; index < sheets; ++index) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        // A sheet whose dimensions can't be read adds nothing here; readSheet refuses it later.
        if (freexl_select_active_worksheet(info, static_cast<unsigned short>(index)) != FREEXL_OK
            || freexl_worksheet_dimensions(info, &rows, &columns) != FREEXL_OK)
            continue;
        // Widened before multiplying. 70,000 rows by 20 columns is 1,400,000 cells, past
        // kSheetCells, and is refused.
        if (std::size_t{rows} * columns > ReadLimits::kSheetCells)
            throw SpreadsheetError("a sheet of " + std::to_string(rows) + " rows by " + std::to_string(columns)
                + " columns, more than " + std::to_string(ReadLimits::kSheetCells) + " cells");
        cells += std::size_t{rows} * columns;
        // Five sheets of 900,000 cells each pass one by one, but reach 4,500,000 together and are
        // refused at the fifth.
        if (cells > ReadLimits::kXlsCells)
            throw SpreadsheetError("sheets of more than " + std::to_string(ReadLimits::kXlsCells)
                + " cells together, as their headers state them");
    }
}

std::string cellText(const FreeXL_CellValue& value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return std::to_string(value.value.int_value);
    case FREEXL_CELL_DOUBLE: {
        char text[64];
        // %.17g keeps enough digits to give back the same double, and shownNumber shortens it: 0.1
        // prints as 0.10000000000000001 and becomes "0.1", and 17.0 becomes "17".
        const int length = std::snprintf(text, sizeof text, "%.17g", value.value.double_value);
        return shownNumber(std::string_view(text, static_cast<std::size_t>(length)));
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // Dates and times come from the library already as text. A null text gives an empty
        // string, and readSheet drops that cell.
        return value.value.text_value ? value.value.text_value : "";
    default:
        // Any other type yields an empty string and so no cell.
        return {};
    }
}

std::vector<std::string> readSheetNames(const void* handle)
{
    unsigned int password = 0;
    // A workbook protected this way is refused before any sheet is read.
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        throw SpreadsheetError(openErrorText(kEncrypted));
    unsigned int sheets = 0;
    // Its result is not checked. A failed call leaves sheets at 0, which ends in the "without any
    // worksheet" refusal below.
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    std::vector<std::string> names;
    for (unsigned int index = 0; index < sheets; ++index) {
        const char* name = nullptr;
        freexl_get_worksheet_name(handle, static_cast<unsigned short>(index), &name);
        // A sheet without a name takes its 1-based position: the third is "Sheet3".
        names.push_back(name ? name : "Sheet" + std::to_string(index + 1));
    }
    if (names.empty())
        throw SpreadsheetError("a workbook without any worksheet");
    return names;
}

// Cell text, as the sheets give it: a cell that names a long shared string
// costs the whole string each time.
struct TextBudget {
    std::size_t workbook = 0;

    void spend(const std::string& sheet, std::size_t& sheetBytes, std::size_t bytes)
    {
        // Both counts grow before either is checked. The sheet's limit is tested first, so a
        // single sheet over its bound is named in the message.
        sheetBytes += bytes;
        workbook += bytes;
        if (sheetBytes > ReadLimits::kSheetTextBytes)
            throw SpreadsheetError("sheet " + shellQuoteAlways(sheet) + ": cells of more than "
                + std::to_string(ReadLimits::kSheetTextBytes >> 20) + " MiB of text");
        if (workbook > ReadLimits::kXlsTextBytes)
            throw SpreadsheetError(
                "sheets of more than " + std::to_string(ReadLimits::kXlsTextBytes >> 20) + " MiB of text together");
    }
};

Sheet readSheet(const void* handle, unsigned short index, const std::string& name, TextBudget& budget)
{
    std::size_t bytes = 0;
    Sheet sheet{name, {}};
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, index) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        throw SpreadsheetError("sheet " + shellQuoteAlways(sheet.name) + " can't be read");
    // Walks every stated cell, a number checkSizes has bounded. A row with no text is left out, so
    // the indexes of the rows kept may skip.
    for (unsigned int row = 0; row < rows; ++row) {
        SheetRow cells{row, {}};
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value{};
            if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK)
                continue;
            if (std::string text = cellText(value); !text.empty()) {
                budget.spend(name, bytes, text.size());
                cells.cells.push_back(SheetCell{column, std::move(text)});
            }
        }
        if (!cells.cells.empty())
            sheet.rows.push_back(std::move(cells));
    }
    return sheet;
}

}  // namespace

void writeXlsSnapshot(const std::string& path, MemoryText& out)
{
    // Must come first, because the full open below already allocates every sheet's cells.
    checkSizes(path);
    const void* handle = nullptr;
    const int opened = checked([&] { return freexl_open(path.c_str(), &handle); });
    const HandleCloser closer{handle};
    if (opened != FREEXL_OK)
        throw SpreadsheetError(openErrorText(opened));
    const std::vector<std::string> names = readSheetNames(handle);
    out.append(snapshotHeader(names));
    TextBudget budget;
    for (std::size_t index = 0; index < names.size(); ++index)
        out.append(snapshotSheet(readSheet(handle, static_cast<unsigned short>(index), names[index], budget)));
}

}  // namespace kelvane::sheets
