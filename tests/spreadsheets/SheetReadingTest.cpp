/*
 * Checks how a worksheet's XML becomes tab-separated text. This covers shared, inline and formula
 * strings, numbers as the spreadsheet shows them, gaps kept as empty lines and cells, quoting,
 * merged ranges, and the last cell a sheet can have. Each test writes a one-sheet workbook to a
 * temporary directory, reads its first sheet through XlsxWorkbook, and renders it with
 * appendSheetText.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files.h"
#include "TempDir.h"
#include "WorkbookBuilder.h"
#include "spreadsheets/SheetText.h"
#include "spreadsheets/SpreadsheetError.h"
#include "spreadsheets/XlsxWorkbook.h"

namespace kelvane {
namespace {

using sheets::SpreadsheetError;

std::string textOfFirstSheet(const std::string& path)
{
    // No limit is passed, so the constructor's default applies.
    sheets::XlsxWorkbook workbook(sheets::ZipArchive::openFile(path));
    std::string text;
    sheets::appendSheetText(workbook.readSheet(0), text);
    return text;
}

std::string textOfFirstSheet(const test::ZipParts& parts)
{
    // The directory exists only for this call; the text is fully read before the directory goes.
    const test::TempDir dir;
    test::writeZip(dir.file("book.xlsx"), parts);
    return textOfFirstSheet(dir.file("book.xlsx"));
}

std::string sheetText(
    const std::string& sheetData, const std::string& extra = {}, const std::vector<std::string>& shared = {})
{
    return textOfFirstSheet(test::workbookParts({{"Pins", test::worksheetOf(sheetData, extra)}}, shared));
}

std::string inlineCell(const std::string& ref, const std::string& text)
{
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

TEST(SheetReading, StringsOfEveryKindReadAsTheirText)
{
    // Shared index 1 is IO_L1P. The inline runs join into VCCIO_0, and the rPh reading is left
    // out. The str cell shows its stored value, not its formula.
    EXPECT_EQ(sheetText("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c>"
                        "<c r=\"B1\" t=\"inlineStr\"><is><r><t>VCC</t></r><r><rPr/><t>IO_0</t></r>"
                        "<rPh><t>reading</t></rPh></is></c>"
                        "<c r=\"C1\" t=\"str\"><f>A1</f><v>IO_L1P</v></c></row>",
                  {}, {"unused", "IO_L1P"}),
        "IO_L1P\tVCCIO_0\tIO_L1P\n");
}

TEST(SheetReading, NumbersReadAsTheSpreadsheetShowsThem)
{
    // 17.0 and 1E2 print as 17 and 100, t="b" with 1 prints as TRUE, and an error cell keeps its
    // text.
    EXPECT_EQ(sheetText("<row r=\"1\"><c r=\"A1\"><v>17</v></c><c r=\"B1\"><v>17.0</v></c>"
                        "<c r=\"C1\" t=\"n\"><v>1.5</v></c><c r=\"D1\"><v>1E2</v></c>"
                        "<c r=\"E1\" t=\"b\"><v>1</v></c><c r=\"F1\" t=\"e\"><v>#N/A</v></c></row>"),
        "17\t17\t1.5\t100\tTRUE\t#N/A\n");
}

TEST(SheetReading, EmptyCellsAndMissingRowsKeepTheirPlaces)
{
    // Row 2 comes first, so one empty line stands for row 1. Rows 3 and 4 are empty lines, and row
    // 5 starts with an empty cell for A5.
    EXPECT_EQ(sheetText("<row r=\"2\">" + inlineCell("A2", "A") + inlineCell("B2", "") + inlineCell("C2", "C")
                  + "</row><row r=\"5\">" + inlineCell("B5", "B") + "</row>"),
        "\nA\t\tC\n\n\n\tB\n");
    // Cells and rows without references follow the ones before them.
    EXPECT_EQ(sheetText("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>2</v></c></row>"
                        "<row r=\"3\"><c><v>3</v></c></row><row><c r=\"B4\"><v>4</v></c></row>"),
        "a\t2\n\n3\n\t4\n");
    // Rows and cells given out of order are put in order, the last of a cell given twice kept.
    EXPECT_EQ(sheetText("<row r=\"2\"><c r=\"B2\"><v>2</v></c><c r=\"A2\"><v>1</v></c></row>"
                        "<row r=\"1\"><c r=\"A1\"><v>0</v></c><c r=\"A1\"><v>9</v></c></row>"),
        "9\n1\t2\n");
}

TEST(SheetReading, CellsWithSeparatorsAreQuotedAsTheTextTablesQuoteThem)
{
    // A field that holds a line break, tab or quote is wrapped in quotes, with its own quotes
    // doubled.
    EXPECT_EQ(sheetText("<row r=\"1\">" + inlineCell("A1", "Pin Name\n/Function") + inlineCell("B1", "a\tb")
                  + inlineCell("C1", "say \"x\"") + "</row>"),
        "\"Pin Name\n/Function\"\t\"a\tb\"\t\"say \"\"x\"\"\"\n");
}

TEST(SheetReading, AMergedRangeGivesItsValueToEachRowButNotToEachColumn)
{
    // A1:A4 copies 3A into rows 2 and 4 but keeps A3's own value. B1:C1 gives nothing to C1. D1:D9
    // covers an empty D1 and adds nothing, so row 4 exists only because of A1:A4.
    EXPECT_EQ(sheetText("<row r=\"1\">" + inlineCell("A1", "3A") + inlineCell("B1", "Title") + "</row><row r=\"2\">"
                      + inlineCell("B2", "IO") + "</row><row r=\"3\">" + inlineCell("A3", "kept")
                      + inlineCell("B3", "IO") + "</row>",
                  "<mergeCells count=\"3\"><mergeCell ref=\"A1:A4\"/><mergeCell ref=\"B1:C1\"/>"
                  "<mergeCell ref=\"D1:D9\"/></mergeCells>"),
        "3A\tTitle\n3A\tIO\nkept\tIO\n3A\n");
}

TEST(SheetReading, TheLastCellThereIsReadsAtItsPlace)
{
    const std::string text = sheetText("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>");
    // XFD1048576 is column 16384 of row 1048576, so 1048575 line breaks and 16383 tabs come before
    // the value.
    EXPECT_EQ(text, std::string(1048575, '\n') + std::string(16383, '\t') + "1\n");
}

}  // namespace
}  // namespace kelvane
