/*
 * Checks how cell text stored with _xHHHH_ escapes is decoded: first by withEscapesDecoded alone,
 * then through XlsxWorkbook and appendSheetText for shared and inline strings, then in a full
 * converter run where an escaped return sits inside a title that names a package.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConverterInProcess.h"
#include "Files.h"
#include "TempDir.h"
#include "WorkbookBuilder.h"
#include "spreadsheets/CellEscapes.h"
#include "spreadsheets/SheetText.h"
#include "spreadsheets/XlsxWorkbook.h"

namespace kelvane {
namespace {

struct EscapeCase {
    const char* stored;
    const char* shown;
};

TEST(CellEscapes, DecodeWhatNamesACharacterAndLeaveTheRest)
{
    // An escape is _x, four hex digits of either case, then _. _x005F_ gives an underscore, so the
    // escape after it stays literal. A surrogate pair joins into one four-byte UTF-8 character. A
    // lone surrogate, _x0000_, non-hex digits, too few digits or a sign are left as stored.
    const EscapeCase cases[] = {
        {"IO_L1P_T0_34", "IO_L1P_T0_34"},
        {"A_x000D_B", "A\rB"},
        {"A_x0009_B", "A\tB"},
        {"_x000d_", "\r"},
        {"_x005F_x000D_", "_x000D_"},
        {"_x000D__x000A_", "\r\n"},
        {"_x_x0009_", "_x\t"},
        {"_x00E9_ _x20AC_", "\xC3\xA9 \xE2\x82\xAC"},
        {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},
        {"_xD83D_", "_xD83D_"},
        {"_x0000_", "_x0000_"},
        {"_xZZZZ_", "_xZZZZ_"},
        {"_x00_", "_x00_"},
        {"_x+00D_", "_x+00D_"},
        {"pin_x000D", "pin_x000D"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sheets::withEscapesDecoded(c.stored), c.shown) << c.stored;
}

// Writes the parts as an xlsx in its own TempDir and returns sheet 0 as appendSheetText renders
// it.
std::string textOfFirstSheet(const test::ZipParts& parts)
{
    const test::TempDir dir;
    test::writeZip(dir.file("book.xlsx"), parts);
    sheets::XlsxWorkbook workbook(sheets::ZipArchive::openFile(dir.file("book.xlsx")));
    std::string text;
    sheets::appendSheetText(workbook.readSheet(0), text);
    return text;
}

// Each run of a string is escaped on its own, in shared strings as inline.
TEST(CellEscapes, AreDecodedInSharedAndInlineStrings)
{
    // Each inline run is decoded apart, so _x005F_x0041_ gives _x0041_ and not A; the rPh run's
    // text is left out of the cell.
    const std::string data = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                             "<c r=\"B1\" t=\"inlineStr\"><is><r><t>x_x0009_</t></r><r><t>_x005F_x0041_</t></r>"
                             "<rPh><t>_x0041_</t></rPh></is></c></row>";
    // Cells are split by a tab, and the cell that holds a tab is quoted.
    EXPECT_EQ(textOfFirstSheet(test::workbookParts({{"Pins", test::worksheetOf(data)}}, {"IO_x005F_x0030__x00E9_"})),
        "IO_x0030_\xC3\xA9\t\"x\t_x0041_\"\n");
}

TEST(CellEscapes, AnIce40TitleWithAnEscapedReturnStillNamesItsPackage)
{
    const test::TempDir dir;
    // The escaped return in the title is followed by a real newline; after decoding, the package
    // is still read as CB81.
    test::writeZip(dir.file("ice.xlsx"),
        test::workbookParts({{"Pinout",
            test::worksheetXml({{"iCE40 Pinout_x000D_\nHX1K"},
                {"Ball _x000D_\nFunction", "Pin Type", "Bank", "(CB81)_x000D_\n81-Ball csBGA Ball Number"},
                {"IOL_2A", "DPIO", "#3", "B1"}, {"GND", "GND", "GND", "A1"}})}}));
    const auto listed = test::runConverterInProcess({"--list-packages", "ice.xlsx"}, dir.path());
    EXPECT_EQ(listed.out, "CB81\t2 pins\n") << listed.err;
    const auto result = test::runConverterInProcess({"ice.xlsx"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(test::readFile(dir.file("ice.xlsx.csv")),
        "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,B1,IOL_2A,Undefined,0,1\r\nGate-B,A1,GND,Undefined,0,1\r\n");
}

}  // namespace
}  // namespace kelvane
