#include <gtest/gtest.h>

#include <string>

#include "ConverterInProcess.h"
#include "Files.h"
#include "TempDir.h"
#include "WorkbookBuilder.h"

namespace kelvane {
namespace {

using test::runConverterInProcess;
using test::TempDir;

const test::SheetRows kIntelTitle = {
    {"Pin Information for the Cyclone V 5CEA2 Device"},
    {},
    {"Bank Number", "VREF", "Pin Name/Function", "Optional Function(s)", "Configuration Function", "F484"},
};

// An Intel workbook as re-saved by another program: a sheet of its own first,
// then a package per sheet, the bank merged over the rows of its pins.
test::ZipParts intelWorkbook()
{
    test::SheetRows f484 = kIntelTitle;
    f484.push_back({"3A", "VREFB3AN0", "IO", "DIFFIO_RX_B1p", "", "A5"});
    f484.push_back({"", "VREFB3AN0", "IO", "", "", "C4"});
    f484.push_back({"", "", "GND", "", "", "B2"});
    test::SheetRows u484 = kIntelTitle;
    u484[2][5] = "U484";
    u484.push_back({"3A", "VREFB3AN0", "IO", "", "", "W1"});
    u484.push_back({"", "", "VCC", "", "", "#17"});
    return test::workbookParts({{"Sheet1", test::worksheetXml({{"Revision", "#1.0"}})},
        {"Pin List F484", test::worksheetXml(f484, "<mergeCells><mergeCell ref=\"A4:A5\"/></mergeCells>")},
        {"Pin List U484", test::worksheetXml(u484)}});
}

TEST(SpreadsheetConversion, APackagePerSheetWritesACsvPerPackage)
{
    const TempDir dir;
    test::writeZip(dir.file("cv.xlsx"), intelWorkbook());
    const auto result = runConverterInProcess({dir.file("cv.xlsx")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(test::readFile(dir.file("cv.xlsx.F484.csv")),
        "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,A5,IO,Undefined,0,1\r\nGate-A,C4,IO,Undefined,0,2\r\n"
        "Gate-B,B2,GND,Undefined,0,1\r\n");
    EXPECT_EQ(test::readFile(dir.file("cv.xlsx.U484.csv")),
        "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,W1,IO,Undefined,0,1\r\nGate-B,17,VCC,Undefined,0,1\r\n");
    EXPECT_EQ(test::namesIn(dir.path()).size(), 3u);

    const auto listed = runConverterInProcess({"--list-packages", dir.file("cv.xlsx")});
    EXPECT_EQ(listed.out, "F484\t3 pins\nU484\t2 pins\n");
}

TEST(SpreadsheetConversion, SheetChoosesOneSheetAndANameNoSheetHasIsRefused)
{
    const TempDir dir;
    test::writeZip(dir.file("cv.xlsx"), intelWorkbook());
    const auto chosen = runConverterInProcess({"--sheet", "Pin List U484", dir.file("cv.xlsx")});
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(test::readFile(dir.file("cv.xlsx.csv")),
        "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,W1,IO,Undefined,0,1\r\nGate-B,17,VCC,Undefined,0,1\r\n");

    const auto missing = runConverterInProcess({"--sheet=Pins", "cv.xlsx"}, dir.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err,
        "kelvane-convert: cv.xlsx: no sheet named 'Pins' (its sheets: 'Sheet1', 'Pin List F484', 'Pin List U484')\n");
}

TEST(SpreadsheetConversion, AFileIsReadByWhatItHoldsNotByItsName)
{
    const TempDir dir;
    test::writeZip(dir.file("renamed.xls"), intelWorkbook());
    test::writeFile(dir.file("text.xlsx"), "Pin\tBank\tPin Name\nA1\t0\tIO_0\n");
    const auto result = runConverterInProcess({"renamed.xls", "text.xlsx"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(test::fileExists(dir.file("renamed.xls.F484.csv")));
    EXPECT_EQ(test::readFile(dir.file("text.xlsx.csv")),
        "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,A1,IO_0,Undefined,0,1\r\n");
}

TEST(SpreadsheetConversion, AWorkbookWithoutAPinoutTableIsRefusedNamingItsSheets)
{
    const TempDir dir;
    test::writeZip(dir.file("notes.xlsx"),
        test::workbookParts({{"Notes", test::worksheetXml({{"nothing", "here"}})}, {"Empty", test::worksheetOf("")}}));
    const auto result = runConverterInProcess({"notes.xlsx"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
        "kelvane-convert: notes.xlsx: no sheet holds a pinout table's title row (its sheets: 'Notes', 'Empty')\n");
    EXPECT_EQ(test::namesIn(dir.path()).size(), 1u);
}

}  // namespace
}  // namespace kelvane
