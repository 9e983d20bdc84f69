/*
 * Runs the converter in process on workbooks built in memory and checks the CSVs, listings and
 * errors it produces. A workbook with one package per sheet gives one CSV per package. --sheet
 * limits reading to one sheet. A file's kind follows its content, not its extension. A workbook
 * with no title row is refused with its sheets named. The parameterised shape cases each pair a
 * workbook's sheets with the CSV expected for each package suffix and the layout name that --check
 * must report.
 */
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

// The rows each package sheet starts with: a title, a blank row, and the title row whose last
// column names the package.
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
    // Bank 3A is given only on A5's row. The merge over A4:A5 passes it to C4, so both pins go to
    // Gate-A.
    f484.push_back({"3A", "VREFB3AN0", "IO", "DIFFIO_RX_B1p", "", "A5"});
    f484.push_back({"", "VREFB3AN0", "IO", "", "", "C4"});
    f484.push_back({"", "", "GND", "", "", "B2"});
    test::SheetRows u484 = kIntelTitle;
    // The same title row, with the package column renamed U484.
    u484[2][5] = "U484";
    u484.push_back({"3A", "VREFB3AN0", "IO", "", "", "W1"});
    // #17 makes a number cell, which reads back as 17 in the CSV.
    u484.push_back({"", "", "VCC", "", "", "#17"});
    // Sheet1 comes first and holds no title row, so it has to be skipped rather than read as a
    // package.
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
    // A5's optional function is appended to its name as IO/DIFFIO_RX_B1p. C4 has none, so it stays
    // IO.
    EXPECT_EQ(test::readFile(dir.file("cv.xlsx.F484.csv")),
        "Pin "
        "Group,Number,Name,Type,Swap,Seq.\r\nGate-A,A5,IO/DIFFIO_RX_B1p,Undefined,0,1\r\nGate-A,C4,IO,Undefined,0,2\r\n"
        "Gate-B,B2,GND,Undefined,0,1\r\n");
    EXPECT_EQ(test::readFile(dir.file("cv.xlsx.U484.csv")),
        "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,W1,IO,Undefined,0,1\r\nGate-B,17,VCC,Undefined,0,1\r\n");
    // Three names: the workbook and its two CSVs, so nothing else is written.
    EXPECT_EQ(test::namesIn(dir.path()).size(), 3u);

    const auto listed = runConverterInProcess({"--list-packages", dir.file("cv.xlsx")});
    // One tab-separated line per package, in sheet order, with its count of pins.
    EXPECT_EQ(listed.out, "F484\t3 pins\nU484\t2 pins\n");
}

TEST(SpreadsheetConversion, SheetChoosesOneSheetAndANameNoSheetHasIsRefused)
{
    const TempDir dir;
    test::writeZip(dir.file("cv.xlsx"), intelWorkbook());
    // With --sheet only that sheet is read, and the CSV gets the plain .csv suffix with no package
    // name.
    const auto chosen = runConverterInProcess({"--sheet", "Pin List U484", dir.file("cv.xlsx")});
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(test::readFile(dir.file("cv.xlsx.csv")),
        "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,W1,IO,Undefined,0,1\r\nGate-B,17,VCC,Undefined,0,1\r\n");

    // The --sheet=NAME form works like the split one. A name that no sheet has exits with 1 and
    // lists the sheets in workbook order.
    const auto missing = runConverterInProcess({"--sheet=Pins", "cv.xlsx"}, dir.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err,
        "kelvane-convert: cv.xlsx: no sheet named 'Pins' (its sheets: 'Sheet1', 'Pin List F484', 'Pin List U484')\n");
}

TEST(SpreadsheetConversion, AFileIsReadByWhatItHoldsNotByItsName)
{
    const TempDir dir;
    // A zip saved as .xls and a text table saved as .xlsx; each must be read by what it holds.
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
    // Only the workbook remains, so a refused file leaves no output.
    EXPECT_EQ(test::namesIn(dir.path()).size(), 1u);
}

// A shape of workbook, its sheets, and the CSV each package gives.
struct ShapeCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> sheets;
    std::vector<std::pair<std::string, std::string>> csvs;  // suffix after the file's name, content
    // Text that --check's output must contain, naming the layout detected.
    const char* layout;
};

// Lets gtest print a case by its name.
void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string kHead = "Pin Group,Number,Name,Type,Swap,Seq.\r\n";

// In these cases a package cell of -, NONE or nothing leaves that pin out of that package, and a
// column that holds only NONE, like X16, is no package at all. Note marks such as "(5)" and "*"
// are dropped from titles and ball numbers. Revision, note and definition sheets give no CSV.
const ShapeCase kShapes[] = {
    {"LatticeIce40",
        {{"Pinout",
             test::worksheetXml({{"iCE40 Pinout\nHX8K"}, {},
                 {"Ball \nFunction", "Pin Type", "Bank", "(CB132)\n132-Ball csBGA Ball Number",
                     "(CM225)\n225-Ball ucBGA\nBall Number"},
                 {"IOL_2A", "DPIO", "#3", "B1", "E4"}, {"IOL_2B", "DPIO", "#3", "-", "E5"},
                 {"VCCIO_3", "VCCIO", "VCCIO", "J6", "H7"}, {"GND", "GND", "GND", "A1", "-"}})},
            {"Revision History", test::worksheetXml({{"Rev", "#1.2"}})}},
        {{".CB132.csv",
             kHead
                 + "Gate-A,B1,IOL_2A,Undefined,0,1\r\nGate-B,J6,VCCIO_3,Undefined,0,1\r\n"
                   "Gate-C,A1,GND,Undefined,0,1\r\n"},
            {".CM225.csv",
                kHead
                    + "Gate-A,E4,IOL_2A,Undefined,0,1\r\nGate-A,E5,IOL_2B,Undefined,0,2\r\n"
                      "Gate-B,H7,VCCIO_3,Undefined,0,1\r\n"}},
        "Lattice tab-separated layout"},
    {"LatticeUltraPlus",
        {{"Sheet1",
            test::worksheetXml(
                {{"# iCE40 UltraPlus pinout"}, {"FNC", "Pin Type", "BANK", "Differential Pair", "UWG30", "SG48"},
                    {"IOB_0A", "DPIO", "#2", "IOB_1B", "A1", "#46"}, {"VPP_2V5", "VPP", "VPP", "", "B2", "#24"}})}},
        {{".UWG30.csv", kHead + "Gate-A,A1,IOB_0A,Undefined,0,1\r\nGate-B,B2,VPP_2V5,Undefined,0,1\r\n"},
            {".SG48.csv", kHead + "Gate-A,46,IOB_0A,Undefined,0,1\r\nGate-B,24,VPP_2V5,Undefined,0,1\r\n"}},
        "Lattice tab-separated layout"},
    {"GowinPinList",
        {{"Version History", test::worksheetXml({{"Date", "Version"}, {"#43000", "#1.0"}})},
            {"Pin Definitions", test::worksheetXml({{"Pin Name", "Description"}, {"IOB10A", "I/O"}})},
            {"Pin List",
                test::worksheetXml({{"Note!", "Numbers are pins"},
                    {"Pin Name", "Function", "BANK", "Configuration Function", "Differential Pair", "QN32", "LQ100"},
                    {"IOB10A/GCLKT_5", "I/O", "#2", "GCLKT_5", "True_of_IOB10B", "#17", "#39"},
                    {"IOB10B", "I/O", "#2", "", "Comp_of_IOB10A", "", "#40"},
                    {"VCCO0", "Power", "N/A", "", "", "#5", "#12"}, {"VSS", "Ground", "N/A", "", "", "#33", "#50"}})}},
        {{".QN32.csv",
             kHead
                 + "Gate-A,17,IOB10A/GCLKT_5,Undefined,0,1\r\nGate-B,5,VCCO0,Undefined,0,1\r\n"
                   "Gate-B,33,VSS,Undefined,0,2\r\n"},
            {".LQ100.csv",
                kHead
                    + "Gate-A,39,IOB10A/GCLKT_5,Undefined,0,1\r\nGate-A,40,IOB10B,Undefined,0,2\r\n"
                      "Gate-B,12,VCCO0,Undefined,0,1\r\nGate-B,50,VSS,Undefined,0,2\r\n"}},
        "Gowin pin-list layout"},
    // Title cells of several lines each, the packages past the 16th line of the title row.
    {"IntelTitlesOverLines",
        {{"Pin List",
            test::worksheetXml({{"Pin Information for the Mockline V MK5CEA4 Device"}, {},
                {"Bank\nNumber", "VREF", "Pin Name/\nFunction", "Optional\nFunction(s)", "Configuration\nFunction",
                    "Dedicated Tx/Rx\nChannel\n(1)", "Emulated LVDS\nOutput\nChannel", "IO\nPerformance",
                    "Dedicated\nClock\nInput\nPin", "HPS\nShared\nFunction", "Hard Memory\nPHY\nInterface", "M383",
                    "U484", "DQS for X8\nin M383"},
                {"3A", "VREFB3AN0", "IO", "", "nCSO", "", "", "", "", "", "", "R8", "V9"},
                {"", "", "GND", "", "", "", "", "", "", "", "", "A1", "A1"}})}},
        {{".M383.csv", kHead + "Gate-A,R8,IO/nCSO,Undefined,0,1\r\nGate-B,A1,GND,Undefined,0,1\r\n"},
            {".U484.csv", kHead + "Gate-A,V9,IO/nCSO,Undefined,0,1\r\nGate-B,A1,GND,Undefined,0,1\r\n"}},
        "Intel packages side-by-side layout"},
    // Note marks on the titles, the packages and the numbers.
    {"IntelNotedTitles",
        {{"Pin List",
            test::worksheetXml(
                {{"Bank Number (3)", "VREF", "PinName/Function (2)", "HPS Function", "U484 (1)", "U672*"},
                    {"7A", "VREFB7AN0", "HPS_IO", "SDMMC_CMD", "C17 (5)", "A18"}, {"", "", "GND", "", "A1", "B1*"}})}},
        {{".U484.csv", kHead + "Gate-A,C17,HPS_IO/SDMMC_CMD,Undefined,0,1\r\nGate-B,A1,GND,Undefined,0,1\r\n"},
            {".U672.csv", kHead + "Gate-A,A18,HPS_IO/SDMMC_CMD,Undefined,0,1\r\nGate-B,B1,GND,Undefined,0,1\r\n"}},
        "Intel packages side-by-side layout"},
    {"LatticeIce40Hx",
        {{"Pinout",
            test::worksheetXml({{"Pin Name", "Pin Type", "Bank", "Differential Pair", "VQ100", "CB132"},
                {"IOL_1A", "PIO", "#3", "IOL_1B", "#1", "A1"}, {"GND", "GND", "GND", "", "#5", "A12"}})}},
        {{".VQ100.csv", kHead + "Gate-A,1,IOL_1A,Undefined,0,1\r\nGate-B,5,GND,Undefined,0,1\r\n"},
            {".CB132.csv", kHead + "Gate-A,A1,IOL_1A,Undefined,0,1\r\nGate-B,A12,GND,Undefined,0,1\r\n"}},
        "Lattice tab-separated layout"},
    // A column of placeholders is no package; "NONE" is a ball a package lacks.
    {"GowinPlaceholderColumn",
        {{"Pin List",
            test::worksheetXml(
                {{"Pin Name", "Function", "BANK", "QN48", "X16", "LQ64"}, {"IOL2A", "I/O", "#3", "#1", "NONE", "#2"},
                    {"IOL2B", "I/O", "#3", "NONE", "NONE", "#3"}, {"VSS", "Ground", "N/A", "#47", "NONE", "#64"}})}},
        {{".QN48.csv", kHead + "Gate-A,1,IOL2A,Undefined,0,1\r\nGate-B,47,VSS,Undefined,0,1\r\n"},
            {".LQ64.csv",
                kHead
                    + "Gate-A,2,IOL2A,Undefined,0,1\r\nGate-A,3,IOL2B,Undefined,0,2\r\nGate-B,64,VSS,Undefined,0,"
                      "1\r\n"}},
        "Gowin pin-list layout"},
};

class SpreadsheetShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SpreadsheetShape, GivesEachPackageExactlyItsPins)
{
    const TempDir dir;
    test::writeZip(dir.file("pins.xlsx"), test::workbookParts(GetParam().sheets));
    // --check still writes the CSVs, as the reads below show; the layout name is looked for in its
    // standard output.
    const auto result = runConverterInProcess({"--check", "pins.xlsx"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find(GetParam().layout), std::string::npos) << result.out;
    for (const auto& [suffix, csv] : GetParam().csvs)
        EXPECT_EQ(test::readFile(dir.file("pins.xlsx" + suffix)), csv) << suffix;
    // One more name than there are CSVs, counting the workbook, so no sheet or column outside the
    // expected CSVs produced a file.
    EXPECT_EQ(test::namesIn(dir.path()).size(), 1 + GetParam().csvs.size());
}

// Each test is named after its shape case.
INSTANTIATE_TEST_SUITE_P(Shapes, SpreadsheetShape, ::testing::ValuesIn(kShapes),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
