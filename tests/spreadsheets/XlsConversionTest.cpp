/*
 * Tests the conversion of .xls workbooks. Each fixture is described once as NamedSheets and
 * written two ways: as an .xls by writeXls, which runs an external script, and as an .xlsx by
 * writeXlsx. runConverterInProcess must then produce the same CSV for each package from both
 * files. The parameterised suite runs over kShapes. The other tests check how numbers are read,
 * through openWorkbook and appendSheetText, along with package listing, choosing a sheet, telling
 * the file kind from its bytes rather than its name, and the error for a truncated file.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ConverterInProcess.h"
#include "Files.h"
#include "TempDir.h"
#include "WorkbookBuilder.h"
#include "XlsWriter.h"
#include "spreadsheets/SheetText.h"
#include "spreadsheets/SpreadsheetFile.h"

namespace kelvane {
namespace {

using test::runConverterInProcess;
using test::TempDir;
using NamedSheets = std::vector<std::pair<std::string, test::SheetRows>>;

// Every expected CSV starts with this header, and all of them use CR LF line ends.
const std::string kHead = "Pin Group,Number,Name,Type,Swap,Seq.\r\n";

// The sheets as an .xlsx, to be compared with the .xls of the same rows.
void writeXlsx(const std::string& path, const NamedSheets& sheets)
{
    std::vector<std::pair<std::string, std::string>> xml;
    for (const auto& [name, rows] : sheets)
        xml.emplace_back(name, test::worksheetXml(rows));
    test::writeZip(path, test::workbookParts(xml));
}

// Builds a title row, an empty row and a header row whose last column is the package name, then
// appends the pin rows under it.
test::SheetRows intelSheet(const std::string& package, const test::SheetRows& pins)
{
    test::SheetRows rows = {{"Pin Information for the 5CEA2 Device"}, {},
        {"Bank Number", "VREF", "Pin Name/Function", "Optional Function(s)", "Configuration Function", package}};
    rows.insert(rows.end(), pins.begin(), pins.end());
    return rows;
}

// As Intel ships it, a package per sheet, with a first sheet of its own as
// other programs add when they save it again.
const NamedSheets kIntel = {{"Sheet1", {{"Revision", "#1.0"}}},
    {"Pin List F256",
        intelSheet("F256",
            {{"3A", "VREFB3AN0", "IO", "DIFFIO_RX_B1p", "", "A5"}, {"3A", "VREFB3AN0", "IO", "", "", "C4"},
                {"", "", "GND", "", "", "B2"}})},
    {"Pin List E144", intelSheet("E144", {{"3A", "VREFB3AN0", "IO", "", "", "#7"}, {"", "", "VCC", "", "", "#17"}})}};

// The expected CSV for F256. IO pins fall in Gate-A and GND in Gate-B, Seq counts up within each
// gate, and an optional function is joined to the pin name with '/'.
const std::string kIntelF256 = kHead
    + "Gate-A,A5,IO/DIFFIO_RX_B1p,Undefined,0,1\r\nGate-A,C4,IO,Undefined,0,2\r\n"
      "Gate-B,B2,GND,Undefined,0,1\r\n";
// The cells "#7" and "#17", stored as numbers, are expected to come out as the pin numbers 7 and
// 17.
const std::string kIntelE144 = kHead + "Gate-A,7,IO,Undefined,0,1\r\nGate-B,17,VCC,Undefined,0,1\r\n";

struct XlsShape {
    const char* name;
    NamedSheets sheets;
    // name becomes the test's name, and each csvs entry pairs an output file's suffix (appended to
    // the input name) with its expected content.
    std::vector<std::pair<std::string, std::string>> csvs;  // suffix after the file's name, content
};

// GoogleTest calls this to print a parameter, so failures show the shape's name instead of a byte
// dump of the struct.
void PrintTo(const XlsShape& shape, std::ostream* os)
{
    *os << shape.name;
}

// In these rows an empty or "-" cell in a package column means the pin has no ball in that
// package; for example IOL_2B appears only in the CM225 output. Sheets that hold only history or
// revision rows are expected to yield no CSV.
const XlsShape kShapes[] = {
    {"IntelSheetPerPackage", kIntel, {{".F256.csv", kIntelF256}, {".E144.csv", kIntelE144}}},
    // Pin numbers side by side are stored as one record of several numbers,
    // a number alone as a record of its own.
    {"GowinNumbersAsNumbers",
        {{"Version History", {{"Date", "Version"}, {"#43000", "#1.0"}}},
            {"Pin List",
                {{"Note!", "Numbers are pins"},
                    {"Pin Name", "Function", "BANK", "Configuration Function", "Differential Pair", "QN32", "LQ100"},
                    {"IOB10A/GCLKT_5", "I/O", "#2", "GCLKT_5", "True_of_IOB10B", "#17", "#39"},
                    {"IOB10B", "I/O", "#2", "", "Comp_of_IOB10A", "", "#40"},
                    {"VCCO0", "Power", "N/A", "", "", "#5", "#112"},
                    {"VSS", "Ground", "N/A", "", "", "#33", "#1050"}}}},
        {{".QN32.csv",
             kHead
                 + "Gate-A,17,IOB10A/GCLKT_5,Undefined,0,1\r\nGate-B,5,VCCO0,Undefined,0,1\r\n"
                   "Gate-B,33,VSS,Undefined,0,2\r\n"},
            {".LQ100.csv",
                kHead
                    + "Gate-A,39,IOB10A/GCLKT_5,Undefined,0,1\r\nGate-A,40,IOB10B,Undefined,0,2\r\n"
                      "Gate-B,112,VCCO0,Undefined,0,1\r\nGate-B,1050,VSS,Undefined,0,2\r\n"}}},
    {"Ice40LineBreaksInTitles",
        {{"Pinout",
             {{"iCE40 Pinout\nHX8K"}, {},
                 {"Ball \nFunction", "Pin Type", "Bank", "(CB132)\n132-Ball csBGA Ball Number",
                     "(CM225)\n225-Ball ucBGA\nBall Number"},
                 {"IOL_2A", "DPIO", "#3", "B1", "E4"}, {"IOL_2B", "DPIO", "#3", "-", "E5"},
                 {"VCCIO_3", "VCCIO", "VCCIO", "J6", "H7"}, {"GND", "GND", "GND", "A1", "-"}}},
            {"Revision History", {{"Rev", "#1.2"}}}},
        {{".CB132.csv",
             kHead
                 + "Gate-A,B1,IOL_2A,Undefined,0,1\r\nGate-B,J6,VCCIO_3,Undefined,0,1\r\n"
                   "Gate-C,A1,GND,Undefined,0,1\r\n"},
            {".CM225.csv",
                kHead
                    + "Gate-A,E4,IOL_2A,Undefined,0,1\r\nGate-A,E5,IOL_2B,Undefined,0,2\r\n"
                      "Gate-B,H7,VCCIO_3,Undefined,0,1\r\n"}}},
};

class XlsShapes : public ::testing::TestWithParam<XlsShape> {};

// The .xlsx of the same rows is converted too: both must give the same pins.
TEST_P(XlsShapes, GiveEachPackageExactlyItsPinsAsTheXlsxDoes)
{
    // Each file kind runs in its own TempDir, so the outputs of the two runs never mix. The fixed
    // name "pins" gives outputs such as pins.xls.F256.csv.
    for (const char* file : {"pins.xls", "pins.xlsx"}) {
        SCOPED_TRACE(file);
        const TempDir dir;
        if (std::string(file) == "pins.xls")
            test::writeXls(dir.file(file), GetParam().sheets);
        else
            writeXlsx(dir.file(file), GetParam().sheets);
        const auto result = runConverterInProcess({"--check", file}, dir.path());
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        for (const auto& [suffix, csv] : GetParam().csvs)
            EXPECT_EQ(test::readFile(dir.file(file + suffix)), csv) << suffix;
        // The folder must hold only the input file plus one CSV per expected package, so any extra
        // output fails the test.
        EXPECT_EQ(test::namesIn(dir.path()).size(), 1 + GetParam().csvs.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, XlsShapes, ::testing::ValuesIn(kShapes),
    [](const ::testing::TestParamInfo<XlsShape>& info) { return std::string(info.param.name); });

// Numbers are stored in several ways: as 30-bit integers or scaled by 100, in
// a record of their own or in a run of several, or as whole doubles.
TEST(XlsReading, NumbersReadAsTheSpreadsheetShowsThem)
{
    const TempDir dir;
    // The expected text shows each value with no exponent and no trailing zeros, "-0" as 0, 1.1
    // and 0.1 unchanged, and an empty cell as an empty field between tabs.
    test::writeXls(dir.file("numbers.xls"),
        {{"Numbers",
            {{"#17", "#39", "#17.5", "#536870912", "#1099511627777", "#-0", "#1.1"}, {"#17", "", "#-3"},
                {"#4503599627370497", "pin", "#0.1"}}}});
    // FileKind::Ole is passed directly, so this reads the file without going through the
    // converter's detection of its kind.
    const auto workbook = sheets::openWorkbook(dir.file("numbers.xls"), sheets::FileKind::Ole);
    ASSERT_EQ(workbook->sheetCount(), 1u);
    EXPECT_EQ(workbook->sheetName(0), "Numbers");
    std::string text;
    sheets::appendSheetText(workbook->readSheet(0), text);
    // appendSheetText is expected to separate cells with tabs and end each row with a newline.
    EXPECT_EQ(text, "17\t39\t17.5\t536870912\t1099511627777\t0\t1.1\n17\t\t-3\n4503599627370497\tpin\t0.1\n");
}

TEST(XlsConversion, ListPackagesAndSheetReadAnXls)
{
    const TempDir dir;
    test::writeXls(dir.file("cv.xls"), kIntel);
    const auto listed = runConverterInProcess({"--list-packages", "cv.xls"}, dir.path());
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // Sheet1 gives no package, so only the two pin-list sheets are listed, each with its pin
    // count.
    EXPECT_EQ(listed.out, "F256\t3 pins\nE144\t2 pins\n");

    const auto chosen = runConverterInProcess({"--sheet", "Pin List E144", "cv.xls"}, dir.path());
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
    // With --sheet, one CSV is written under the input name plus ".csv", with no package suffix.
    EXPECT_EQ(test::readFile(dir.file("cv.xls.csv")), kIntelE144);

    // The "--sheet=Pins" form is accepted as well. An unknown sheet exits with 1 and lists every
    // sheet name in workbook order.
    const auto missing = runConverterInProcess({"--sheet=Pins", "cv.xls"}, dir.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err,
        "kelvane-convert: cv.xls: no sheet named 'Pins' (its sheets: 'Sheet1', 'Pin List F256', 'Pin List E144')\n");
}

TEST(XlsConversion, AWorkbookUnderTheOtherKindsNameIsReadByItsBytes)
{
    const TempDir dir;
    // The extensions are swapped on purpose: an .xls file named .xlsx and an .xlsx file named
    // .xls.
    test::writeXls(dir.file("biff.xlsx"), kIntel);
    writeXlsx(dir.file("zip.xls"), kIntel);
    const auto result = runConverterInProcess({"biff.xlsx", "zip.xls"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    for (const char* file : {"biff.xlsx", "zip.xls"}) {
        EXPECT_EQ(test::readFile(dir.file(file + std::string(".F256.csv"))), kIntelF256) << file;
        EXPECT_EQ(test::readFile(dir.file(file + std::string(".E144.csv"))), kIntelE144) << file;
    }
}

TEST(XlsConversion, ACutShortXlsIsRefusedNamingTheFile)
{
    const TempDir dir;
    test::writeXls(dir.file("cut.xls"), kIntel);
    const std::string bytes = test::readFile(dir.file("cut.xls"));
    // Keeps only the first half of the bytes, which must make the read fail.
    test::writeFile(dir.file("cut.xls"), bytes.substr(0, bytes.size() / 2));
    const auto result = runConverterInProcess({"cut.xls"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "kelvane-convert: cut.xls: an .xls workbook cut short or damaged (error -8 of libfreexl)\n");
    // Only the cut input remains in the folder, so no partial CSV was left behind.
    EXPECT_EQ(test::namesIn(dir.path()).size(), 1u);
}

}  // namespace
}  // namespace kelvane
