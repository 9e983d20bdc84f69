#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ConverterInProcess.h"
#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "TempDir.h"
#include "layouts/vendors/NoteMarks.h"
#include "packages/PackageConversion.h"

namespace kelvane {
namespace {

const std::string kHead = "Pin Group,Number,Name,Type,Swap,Seq.\r\n";

// Converts pinout as dir/name; the outputs are read from dir while it stands.
ConversionSummary convertIn(const test::TempDir& dir, const std::string& name, const std::string& pinout)
{
    const std::string input = dir.file(name);
    test::writeFile(input, pinout);
    test::RecordingSink sink;
    ConversionSummary summary;
    PinoutCsvConverter().Convert(test::widen(input), sink, summary);
    return summary;
}

TEST(NoteMarks, AreTakenOffTheEndAndNothingElseIs)
{
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"PinName/Function (2)", "PinName/Function"},
        {"Pin Name/Function(1)", "Pin Name/Function"},
        {"Bank Number (Note 3)", "Bank Number"},
        {"Bank Number (Notes 1, 4)", "Bank Number"},
        {"G31*", "G31"},
        {"C17 (5)", "C17"},
        {"H30 (1, 2)", "H30"},
        {"F484* (2)", "F484"},
        {"QN88\xC2\xB9", "QN88"},
        {"QN88\xB9", "QN88"},
        {"  L9 (3)  ", "L9"},
        // Not marks: words in parentheses, a character that only ends in a
        // superscript's byte, and a mark that would leave nothing.
        {"Optional Function(s)", "Optional Function(s)"},
        {"No Connect (N.C.)", "No Connect (N.C.)"},
        {"Funci\xC3\xB3", "Funci\xC3\xB3"},
        {"(5)", "(5)"},
        {"*", "*"},
        {"A1", "A1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutNoteMarks(c.text), c.kept) << c.text;
}

// One title row in each spelling the vendors use, then one row of a pin: each
// package gets exactly that pin, named with the functions its columns give it
// (a DQS group only where the group's column is that package's).
TEST(IntelTitleSpellings, EachGivesBothPackagesTheirPin)
{
    const struct {
        const char* title;
        const char* row;
        const char* f256Name;
        const char* u256Name;
    } cases[] = {
        {"Bank Number\tVREF\tPin Name/Function\tOptional Function(s)\tConfiguration Function\tF256\tU256",
            "B1\tVREFB1N0\tIO\tDIFFIO_L1p\t\tA1\tB2", "IO/DIFFIO_L1p", "IO/DIFFIO_L1p"},
        {"Bank Number (3)\tVREF\tPinName/Function (2)\tOptional Function(s)\tConfiguration Function\tF256\tU256",
            "B1\tVREFB1N0\tIO\tDIFFIO_L1p\t\tA1\tB2", "IO/DIFFIO_L1p", "IO/DIFFIO_L1p"},
        {"Bank Number\tPin Name / Function\tF256\tU256", "B1\tIO\tA1\tB2", "IO", "IO"},
        {"Bank Number\tVREFB Group\tPin Name/Function(1)\tF256*\tU256 (Note 3)", "B1\tVREFB1N0\tIO\tA1*\tB2 (4)", "IO",
            "IO"},
        {"IO Bank\tPin Name/Function *\tConfiguration Function\tF256\tU256\tDQS for X8/X9 in F256\t"
         "DQS for X8/X9 in U256",
            "B1\tIO\t\tA1\tB2\tDQ1L\t", "IO/DQ1L", "IO"},
        {"\"Bank\nNumber\"\t\"Pin Name/\nFunction\"\t\"F256\n(1)\"\tU256", "B1\tIO\tA1\tB2", "IO", "IO"},
    };
    for (const auto& c : cases) {
        const test::TempDir dir;
        const ConversionSummary summary =
            convertIn(dir, "pins.txt", std::string("Pin Information\n\n") + c.title + "\n" + c.row + "\n");
        EXPECT_EQ(summary.layout.name(), "Intel packages side-by-side layout") << c.title;
        EXPECT_TRUE(summary.warnings.empty()) << c.title;
        EXPECT_EQ(
            test::readFile(dir.file("pins.txt.F256.csv")), kHead + "Gate-A,A1," + c.f256Name + ",Undefined,0,1\r\n")
            << c.title;
        EXPECT_EQ(
            test::readFile(dir.file("pins.txt.U256.csv")), kHead + "Gate-A,B2," + c.u256Name + ",Undefined,0,1\r\n")
            << c.title;
    }
}

// A pin's name carries what the vendor's other columns say it does, each
// function once, in the columns' order, then the package's DQS group; remarks
// and marks are left out, and the name stays short enough to show.
TEST(PinFunctionNames, JoinTheFunctionsOfTheOtherColumns)
{
    const std::string intelTitle = "Bank Number\tPin Name/Function\tOptional Function(s)\tConfiguration Function\t"
                                   "HPS Function\tDedicated Tx/Rx Channel\tF484\tDQS for X8\n";
    const std::string longFunction(40, 'F');
    const struct {
        std::string file;
        std::string name;
    } cases[] = {
        {intelTitle + "3A\tIO\tDIFFIO_RX_L1p (2)\tDATA1, ASDO\t\t\tA1\tDQ1L\n", "IO/DIFFIO_RX_L1p/DATA1/ASDO/DQ1L"},
        {intelTitle + "3A\tIO\t\"DATA1\nASDO\"\t\t\t\tA1\t\n", "IO/DATA1/ASDO"},
        {intelTitle + "3A\tIO\t-\tN/A\t\t\tA1\t\n", "IO"},
        {intelTitle + "3A\tIO\tIO\tsee note 4\tIO\t\tA1\t\n", "IO"},
        {intelTitle + "3A\tIO\tCLK0p\tCLK0p\t\t\tA1\tCLK0p\n", "IO/CLK0p"},
        {intelTitle + "GXB_L0\tGXB_RX_L0p\t\t\t\tRX_CH0p\tA1\t\n", "GXB_RX_L0p/RX_CH0p"},
        {intelTitle + "7A\tHPS_IO\t\t\tSDMMC_CMD\t\tA1\t\n", "HPS_IO/SDMMC_CMD"},
        {intelTitle + "3A\tIO\t" + longFunction + "1\t" + longFunction + "2\t" + longFunction + "3\t" + longFunction
                + "4\tA1\tDQ1L\n",
            "IO/" + longFunction + "1/" + longFunction + "2/" + longFunction + "3"},
        {"PAD,Pin/Ball Function,Bank,Dual Function,CABGA381\n1,PT19A,0,PCLKT0_0,A1\n", "PT19A/PCLKT0_0"},
        {"PAD,Pin/Ball Function,Bank,Dual Function,CABGA381\n1,PL2A,0,-,A1\n", "PL2A"},
    };
    for (const auto& c : cases) {
        const test::TempDir dir;
        const ConversionSummary summary = convertIn(dir, "pins.txt", c.file);
        ASSERT_EQ(summary.packages.size(), 1u) << c.file;
        EXPECT_EQ(test::readFile(dir.file("pins.txt.csv")), kHead + "Gate-A,A1," + c.name + ",Undefined,0,1\r\n")
            << c.file;
    }
}

// A package's name keeps no note mark, whichever the vendor writes.
TEST(PackageNoteMarks, LeaveThePackagesNameAlone)
{
    for (const char* title : {"QN88 (1)", "QN88*", "QN88\xC2\xB9", "QN88 (Note 2)"}) {
        const test::TempDir dir;
        const ConversionSummary summary = convertIn(
            dir, "pins.txt", std::string("Pin Name\tFunction\tBANK\tLQ144\t") + title + "\nIOL2A\tI/O\t3\t7\t9 (2)\n");
        ASSERT_EQ(summary.packages.size(), 2u) << title;
        EXPECT_EQ(summary.packages[1].name, "QN88") << title;
        EXPECT_EQ(test::readFile(dir.file("pins.txt.QN88.csv")), kHead + "Gate-A,9,IOL2A,Undefined,0,1\r\n") << title;
    }
}

// Where the pins listed and the user I/O pins stated don't make up the package,
// or the numbers listed don't tell which are left out, no pin is made up.
TEST(DedicatedUserPins, AreAddedOnlyWhereTheCountsAndNumbersAddUp)
{
    const struct {
        const char* rows;
        std::int64_t pins;
        const char* warning;
    } cases[] = {
        {"MSEL\t1\nGND\t2, 3\nTotal User I/O Pins\t16\n", 3,
            "package '20-Pin PLCC': the footer states 16 user I/O pins and the rows list 3 pins, 19 in all, where "
            "the package's name promises 20"},
        {"MSEL\t1\nGND\t2, 25\nTotal User I/O Pins\t17\n", 3,
            "package '20-Pin PLCC': the footer states 17 user I/O pins, but the rows list a number twice or one "
            "that is no number from 1 to 20, so the user I/O pins' numbers are not known"},
        {"MSEL\t1\nGND\t2, 2\nTotal User I/O Pins\t17\n", 3,
            "package '20-Pin PLCC': the footer states 17 user I/O pins, but the rows list a number twice or one "
            "that is no number from 1 to 20, so the user I/O pins' numbers are not known"},
        {"MSEL\t1\nGND\tA2, 3\nUser I/O Pins:\t17\n", 3,
            "package '20-Pin PLCC': the footer states 17 user I/O pins, but the rows list a number twice or one "
            "that is no number from 1 to 20, so the user I/O pins' numbers are not known"},
        {"MSEL\t1\nGND\t2, 3\nUser I/O Pins:\t17\n", 20, nullptr},
        {"MSEL\t1 (1)\nGND\t2*, 3\nTotal User I/O Pins\t17\n", 20, nullptr},
        // No footer: nothing stated, nothing added.
        {"MSEL\t1\nGND\t2, 3\n", 3, nullptr},
    };
    for (const auto& c : cases) {
        const test::TempDir dir;
        const ConversionSummary summary = convertIn(dir, "pins.txt", std::string("Pin Name\t20-Pin PLCC\t\n") + c.rows);
        ASSERT_EQ(summary.packages.size(), 1u) << c.rows;
        EXPECT_EQ(summary.packages[0].pins, c.pins) << c.rows;
        if (c.warning) {
            ASSERT_EQ(summary.warnings.size(), 1u) << c.rows;
            EXPECT_EQ(summary.warnings[0], c.warning) << c.rows;
        } else {
            EXPECT_TRUE(summary.warnings.empty()) << summary.warnings.front();
        }
    }
}

// The added pins come after the listed ones, in number order, named IO, a group of their own.
TEST(DedicatedUserPins, FollowTheListedPinsInNumberOrder)
{
    const test::TempDir dir;
    const ConversionSummary summary =
        convertIn(dir, "pins.txt", "Pin Name\t6-Pin DIP\nVCC\t4\nGND\t2, 6\nTotal User I/O Pins\t3\n");
    EXPECT_TRUE(summary.warnings.empty()) << summary.warnings.front();
    EXPECT_EQ(test::readFile(dir.file("pins.txt.csv")),
        kHead
            + "Gate-A,4,VCC,Undefined,0,1\r\nGate-B,2,GND,Undefined,0,1\r\nGate-B,6,GND,Undefined,0,2\r\n"
              "Gate-C,1,IO,Undefined,0,1\r\nGate-C,3,IO,Undefined,0,2\r\nGate-C,5,IO,Undefined,0,3\r\n");
}

// A column of placeholders beside real packages is no package: no CSV, no
// symbol, no warning; "NONE" in a real package is a ball it lacks.
TEST(GowinPlaceholders, AColumnOfPlaceholdersIsNoPackage)
{
    const test::TempDir dir;
    const ConversionSummary summary = convertIn(dir, "pins.txt", test::vendorFixture("gowin-pseudo-package.txt"));
    EXPECT_EQ(summary.layout.name(), "Gowin pin-list layout");
    EXPECT_TRUE(summary.warnings.empty()) << summary.warnings.front();
    ASSERT_EQ(summary.packages.size(), 3u);
    EXPECT_EQ(summary.packages[1].name, "X16");
    EXPECT_FALSE(summary.packages[1].written);
    EXPECT_TRUE(summary.packages[1].placeholdersOnly);
    EXPECT_FALSE(summary.packages[0].placeholdersOnly);
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"pins.txt", "pins.txt.QN48.csv", "pins.txt.LQ64.csv"}));
    EXPECT_EQ(
        test::readFile(dir.file("pins.txt.QN48.csv")), test::vendorFixture("gowin-pseudo-package.QN48.expected.csv"));
    EXPECT_EQ(
        test::readFile(dir.file("pins.txt.LQ64.csv")), test::vendorFixture("gowin-pseudo-package.LQ64.expected.csv"));
}

TEST(GowinPlaceholders, AColumnOfPlaceholdersIsNotListedAsAPackage)
{
    const test::TempDir dir;
    const std::string input = dir.file("pins.txt");
    test::writeFile(input, test::vendorFixture("gowin-pseudo-package.txt"));
    const PackageListing listing = listPackages(test::widen(input));
    std::vector<std::string> names;
    for (const PackageSummary& package : listing.packages)
        names.push_back(package.name + ":" + std::to_string(package.pins));
    EXPECT_EQ(names, (std::vector<std::string>{"QN48:4", "LQ64:4"}));
}

TEST(GowinPlaceholders, TheCommandNotesThePackageLeftOutAndMakesTheOthersSymbols)
{
    test::TempDir dir;
    test::writeFile(dir.file("pins.txt"), test::vendorFixture("gowin-pseudo-package.txt"));
    const auto result = test::runConverterInProcess({"--check", "--kicad", "pins.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("left out X16: its column holds no ball numbers, only placeholders\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("wrote 2 packages, 8 pins in all\n"), std::string::npos) << result.out;
    const std::string library = test::readFile(dir.file("pins.txt.kicad_sym"));
    EXPECT_NE(library.find("QN48\""), std::string::npos);
    EXPECT_NE(library.find("LQ64\""), std::string::npos);
    EXPECT_EQ(library.find("X16\""), std::string::npos);
}

// Where every package's column is of placeholders, nothing is left out silently.
TEST(GowinPlaceholders, AFileOfPlaceholdersAloneIsStillWarnedAbout)
{
    const test::TempDir dir;
    const ConversionSummary summary = convertIn(
        dir, "pins.txt", "Pin Name\tFunction\tBANK\tQN48\tX16\nIOL2A\tI/O\t3\tNONE\tNONE\nVSS\tGround\tN/A\t-\tNONE\n");
    ASSERT_FALSE(summary.warnings.empty());
    EXPECT_EQ(summary.warnings.front(), "package QN48: no pin rows found; the file does not look like a pinout file");
}

// One exposed pad listed for each ground row, in any of its spellings, is one
// pad; pads of other names, or other numbers, stay pins of their own.
TEST(ExposedPads, RepeatedRowsOfOneGroundAreOnePad)
{
    const struct {
        const char* rows;
        const char* csv;
    } cases[] = {
        {"GND\tGND\tGND\tPaddle\nGND\tGND\tGND\tPaddle\nGND\tGND\tGND\tPaddle\n",
            "Gate-A,Paddle,GND,Undefined,0,1\r\n"},
        {"GND\tGND\tGND\tPAD\nGND\tGND\tGND\tPAD\n", "Gate-A,PAD,GND,Undefined,0,1\r\n"},
        {"VSS\tGND\tGND\tEP\nVSS\tGND\tGND\tEP\n", "Gate-A,EP,VSS,Undefined,0,1\r\n"},
        {"GND\tGND\tGND\tPaddle\nVSS\tGND\tGND\tPaddle\n",
            "Gate-A,Paddle,GND,Undefined,0,1\r\nGate-A,Paddle,VSS,Undefined,0,2\r\n"},
        {"GND\tGND\tGND\tA1\nGND\tGND\tGND\tA1\n", "Gate-A,A1,GND,Undefined,0,1\r\nGate-A,A1,GND,Undefined,0,2\r\n"},
    };
    for (const auto& c : cases) {
        const test::TempDir dir;
        const ConversionSummary summary =
            convertIn(dir, "pins.txt", std::string("FNC\tPin Type\tBANK\tSG48\n") + c.rows);
        EXPECT_EQ(summary.layout.name(), "Lattice tab-separated layout") << c.rows;
        EXPECT_EQ(test::readFile(dir.file("pins.txt.csv")), kHead + c.csv) << c.rows;
    }
}

}  // namespace
}  // namespace kelvane
