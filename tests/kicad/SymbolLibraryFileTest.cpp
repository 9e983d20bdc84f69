/*
 * Drives the pinout converter end to end through test::convertWithSymbol, which takes an input
 * path, pinout text, a pin limit and unit options and returns the CSV, the library text and a
 * SymbolLibraryOutcome. Parameterised suites cover refusals, which must name their cause and leave
 * an existing library alone, and paths where something other than a replaceable file sits at the
 * library's place. The plain tests read the written library back with readSymbolLibrary and
 * compare units, pin names and numbers, symbol names and properties. Each case works in its own
 * TempDir, and the library path is always the input path plus ".kicad_sym".
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "Files.h"
#include "SymbolChecks.h"
#include "SymbolLibraryReader.h"
#include "TempDir.h"
#include "files/Utf16.h"
#include "kicad/SymbolLibraryFile.h"

namespace kelvane {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// One refused pinout: the gtest case name, the pinout text, the pin limit handed to the converter,
// and the exact problem text expected back in UTF-16.
struct RefusalCase {
    const char* name;
    std::string pinout;
    std::size_t maxPins;
    std::u16string problem;
};

// Lets gtest print a failing case by its name alone instead of dumping the struct's bytes.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class SymbolRefusals : public testing::TestWithParam<RefusalCase> {};

// The CSV is written as ever; the library that was there stays as it was.
TEST_P(SymbolRefusals, SayWhyAndLeaveTheLibraryFileAlone)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    // A library already sits at the output path; after the refusal it must still read "kept", so a
    // refusal never replaces it.
    writeFile(input + ".kicad_sym", "kept");

    const auto written = test::convertWithSymbol(input, GetParam().pinout, GetParam().maxPins);

    EXPECT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::Refused);
    EXPECT_EQ(written.outcome.problem, GetParam().problem);
    EXPECT_EQ(readFile(input + ".kicad_sym"), "kept");
    // The CSV still begins with its header row and CRLF line end, so a refused symbol does not
    // stop the CSV.
    EXPECT_TRUE(written.csv.starts_with("Pin Group,Number,Name,Type,Swap,Seq.\r\n"));
}

// Pin rows follow two header lines as number, bank and name split by tabs. Each case breaks one
// rule: no pin rows at all, A1 used twice (the problem names the first and the later pin), a row
// with an empty number, four pins against a limit of three, and a name or number past 256
// characters.
INSTANTIATE_TEST_SUITE_P(Pins, SymbolRefusals,
    testing::Values(
        RefusalCase{"NoPins", "Device/Package kx1ff4\n\n\n", SymbolPinCollector::kMaxPins, u"the file holds no pins"},
        RefusalCase{"NumberTwice", "h\nh\nA1\t0\tIO_A \nA2\t0\tIO_B \nA1\t0\tIO_C \n", SymbolPinCollector::kMaxPins,
            u"pin number A1 is used by two pins, IO_A and IO_C"},
        RefusalCase{
            "NoNumber", "h\nh\nA1\t0\tIO_A \n\t0\tIO_B \n", SymbolPinCollector::kMaxPins, u"pin IO_B has no number"},
        RefusalCase{"MorePinsThanTheLimit", "h\nh\nA1\t0\tIO_A \nA2\t0\tIO_B \nA3\t0\tIO_C \nA4\t0\tIO_D \n", 3,
            u"4 pins, more than the 3 a symbol is made for"},
        RefusalCase{"NameLongerThanTheLimit",
            "h\nh\nA1\t0\tIO_A \nA2\t0\t" + std::string(257, 'N') + " \nA3\t0\tIO_C \n", SymbolPinCollector::kMaxPins,
            u"a pin name of 257 characters, more than the 256 a symbol is made for"},
        RefusalCase{"NumberLongerThanTheLimit", "h\nh\n" + std::string(300, '7') + "\t0\tIO_A \n",
            SymbolPinCollector::kMaxPins, u"a pin number of 300 characters, more than the 256 a symbol is made for"}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the limits: a 256-character name and exactly three pins against a limit of
// three are written, so each limit is inclusive.
TEST(SymbolLibraryFile, UpToTheLimitsTheSymbolIsWritten)
{
    TempDir dir;
    const auto written = test::convertWithSymbol(
        dir.file("pins.txt"), "h\nh\nA1\t0\tIO_A \nA2\t0\t" + std::string(256, 'N') + " \nA3\t0\tIO_C \n", 3);
    // On failure, the refusal text is narrowed and shown beside the status.
    EXPECT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::Written) << test::narrow(written.outcome.problem);
}

// Something at the library's path that is no regular file the user may replace:
// the library is not created, the error names the path and the cause, and whatever
// the path leads to keeps its bytes.
struct InTheWayCase {
    const char* name;
    // Builds whatever sits at the library path. It may use ASSERT, which only returns from the
    // lambda, hence the guard where it is called.
    std::function<void(const TempDir& dir, const std::string& library)> prepare;
    // The text expected after the path and ": " in the problem.
    std::string cause;
    std::string keptFile;  // a file that must still read "kept", or ""
};

void PrintTo(const InTheWayCase& c, std::ostream* os)
{
    *os << c.name;
}

class SymbolLibraryInTheWay : public testing::TestWithParam<InTheWayCase> {};

TEST_P(SymbolLibraryInTheWay, IsNotCreated)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    // A fatal failure inside prepare only leaves the lambda; this guard ends the test as well, so
    // no conversion runs against a half-made path.
    ASSERT_NO_FATAL_FAILURE(GetParam().prepare(dir, input + ".kicad_sym"));

    // The pinout is one valid pin, so only what is in the library's way can stop the library.
    const auto written = test::convertWithSymbol(input, "h\nh\nA1\t0\tIO_A \n");

    EXPECT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::NotCreated);
    EXPECT_EQ(written.outcome.path, fromUtf8(input + ".kicad_sym"));
    // The problem is the library path, then ": ", then the cause, all compared after widening from
    // UTF-8.
    EXPECT_EQ(written.outcome.problem, fromUtf8(input + ".kicad_sym: " + GetParam().cause));
    // Folder has no file whose bytes could change, so its empty keptFile skips this check.
    if (!GetParam().keptFile.empty()) {
        EXPECT_EQ(readFile(dir.file(GetParam().keptFile)), "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SymbolLibraryInTheWay,
    testing::Values(
        InTheWayCase{"Folder",
            [](const TempDir&, const std::string& library) { ASSERT_EQ(::mkdir(library.c_str(), 0700), 0); },
            "is a folder", ""},
        // Never written through a symbolic link.
        InTheWayCase{"SymbolicLink",
            [](const TempDir& dir, const std::string& library) {
                // The link's target holds "kept", so any write through the link would show as
                // changed bytes in elsewhere.
                writeFile(dir.file("elsewhere"), "kept");
                ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), library.c_str()), 0);
            },
            "is a symbolic link", "elsewhere"},
        InTheWayCase{"ReadOnlyFile",
            [](const TempDir&, const std::string& library) {
                writeFile(library, "kept");
                // Mode 0444 leaves the existing library readable but not writable by owner, group
                // and others.
                ASSERT_EQ(::chmod(library.c_str(), 0444), 0);
            },
            "read-only file", "pins.txt.kicad_sym"}),
    [](const auto& info) { return std::string(info.param.name); });

// Units by groups: pins before the first group, written as "Gate-" alone, go with
// Gate-A into unit 1; a file with no group at all is one unit.
TEST(SymbolLibraryFile, UnitsByGroupsPinsBeforeTheFirstGroupJoinUnitOne)
{
    // Two pinouts: in one, A1 and A2 have an empty group column ahead of A3 in group 0 and A4 in
    // group 1; in the other, no pin has a group.
    for (const std::string pinout :
        {"h\nh\nA1\t\tIO_X \nA2\t\tIO_Y \nA3\t0\tIO_A \nA4\t1\tIO_B \n", "h\nh\nA1\t\tIO_X \nA2\t\tIO_Y \n"}) {
        SCOPED_TRACE(pinout);
        TempDir dir;
        const std::string input = dir.file("pins.txt");
        const auto written =
            test::convertWithSymbol(input, pinout, SymbolPinCollector::kMaxPins, {UnitDivision::Groups, {}, {}});
        ASSERT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::Written);
        const auto library = test::readSymbolLibrary(written.library);
        ASSERT_EQ(library.symbols.size(), 1u);
        // Each pin's group in the CSV must match the unit it was placed in.
        test::expectCsvPinsInTheUnitsOfTheirGroups(test::csvPins(written.csv), library.symbols.front());
        // Worked count: with A3 present, unit 1 holds A1, A2 and A3, giving 3; without it, the
        // single unit holds A1 and A2, giving 2.
        EXPECT_EQ(library.symbols.front().units.front().pins.size(), pinout.find("A3") == std::string::npos ? 2u : 3u);
    }
}

// Quotes, backslashes and Latin-1 letters in a pinout read back as written, in UTF-8.
TEST(SymbolLibraryFile, NamesAndTheFileNameReadBackUnchanged)
{
    TempDir dir;
    // The file name has non-ASCII bytes, a blank and double quotes, so both the symbol name and
    // the library path are built from an awkward name.
    const std::string input = dir.file("\xC3\xA9t\xC3\xA9 \"pins\".csv");
    const auto written =
        test::convertWithSymbol(input, "Pin,Pin Name,Bank\nA1,\"IO \"\"X\"\" \\\xE9\",0\nA2,\xC9_(2),0\n");
    ASSERT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::Written);

    // Reads from disk at input plus ".kicad_sym" rather than written.library, so the path built
    // from the awkward file name is checked too.
    const auto library = test::readSymbolLibrary(readFile(input + ".kicad_sym"));
    ASSERT_EQ(library.symbols.size(), 1u);
    // A set, because only which names appear matters here, not their order or unit.
    std::set<std::string> names;
    for (const test::ReadPin* pin : library.symbols.front().pins())
        names.insert(pin->name);
    EXPECT_EQ(names, (std::set<std::string>{"IO \"X\" \\\xC3\xA9", "\xC3\x89_(2)"}));
    // No family or package is found, so the description is just vendor, "FPGA" and the symbol
    // name. That name is the file stem in upper case, with the blank, the quotes and the non-ASCII
    // letters each turned into an underscore.
    EXPECT_EQ(library.symbols.front().fields.at("ki_description").value, "Xilinx FPGA _T___PINS_");
    EXPECT_EQ(library.symbols.front().name, "_T___PINS_");
    // Both names are reported as having no pin type, in UTF-16 and in file order.
    EXPECT_EQ(written.outcome.untypedNames, (std::vector<std::u16string>{u"IO \"X\" \\\u00E9", u"\u00C9_(2)"}));
}

// The family's guide is the Datasheet unless the user names another; keywords and
// description say the vendor and family.
TEST(SymbolLibraryFile, PropertiesNameTheFamilyAndItsDocument)
{
    // A 7-series device line followed by one bank-14 I/O pin and one GND pin.
    const std::string pinout = "Device/Package xc7a35tcsg324\n\nA1\t14\tIO_L1P_T0_14 \nA2\tNA\tGND \n";
    // An empty datasheet means the family's own guide is used; the other entry stands for a
    // document the user names.
    for (const std::u16string datasheet : {u"", u"https://example.com/board-notes.pdf"}) {
        TempDir dir;
        const auto written =
            test::convertWithSymbol(dir.file("a7.txt"), pinout, SymbolPinCollector::kMaxPins, {{}, datasheet, {}});
        ASSERT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::Written);
        // fields is copied out of the temporary library, so it remains valid after this statement.
        const auto fields = test::readSymbolLibrary(written.library).symbols.at(0).fields;
        EXPECT_EQ(fields.at("Datasheet").value,
            datasheet.empty() ? "https://docs.amd.com/v/u/en-US/ug475_7Series_Pkg_Pinout" : test::narrow(datasheet));
        // Keywords and description come from the vendor, the family found for XC7A35T, and the
        // package split from the device line.
        EXPECT_EQ(fields.at("ki_keywords").value, "FPGA Xilinx Artix-7");
        EXPECT_EQ(fields.at("ki_description").value, "Xilinx Artix-7 FPGA XC7A35T, CSG324 package");
    }
}

// Names and numbers as the rest of KiCad has them: the part's full name, a symbol
// for each package a file is named after, names without blanks around them, and
// lead numbers as the footprint's pad numbers.
TEST(SymbolLibraryFile, NamesAndNumbersMatchTheRestOfKiCad)
{
    // Each case gives the input file's name, its pinout, the symbols expected in order, and every
    // symbol's pins as a map from number to name.
    const struct {
        const char* file;
        std::string pinout;
        std::vector<std::string> symbols;
        std::map<std::string, std::string> pins;  // number to name
    } cases[] = {
        {"a.txt", "Device/Package 6slx45csg324\n\nA1\t0\tDONE_0 \nA2\t0\tNOPAD/UNCONNECTED  \n", {"XC6SLX45-CSG324"},
            {{"A1", "DONE_0"}, {"A2", "NOPAD/UNCONNECTED"}}},
        {"b.txt", "Device/Package 5vlx50tff1136\n\nA1\t0\tDONE_0 \n", {"XC5VLX50T-FF1136"}, {{"A1", "DONE_0"}}},
        {"c.txt", "Device/Package xc6slx9tqg144\n\nP1\t0\tIO_L1P_0 \nP2\t0\tIO_L1N_0 \nP144\tNA\tGND \n",
            {"XC6SLX9-TQG144"}, {{"1", "IO_L1P_0"}, {"2", "IO_L1N_0"}, {"144", "GND"}}},
        {"xc7vh580tflg1155pkg_xc7vh580thcg1155pkg.txt",
            "Device/Package xc7vh580tflg1155\n\nA1\t0\tDONE_0 \nA2\tNA\tGND \n",
            {"XC7VH580T-FLG1155", "XC7VH580T-HCG1155"}, {{"A1", "DONE_0"}, {"A2", "GND"}}},
    };
    // The 6slx45 and 5vlx50t device lines gain XC in front of the part. Trailing blanks, even two,
    // are trimmed from names. TQG144 leads P1 to P144 become pad numbers 1 to 144. A file named
    // after two packages gives one symbol for each.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const auto written = test::convertWithSymbol(dir.file(c.file), c.pinout);
        ASSERT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::Written);
        const auto library = test::readSymbolLibrary(written.library);
        std::vector<std::string> symbols;
        for (const test::ReadSymbol& symbol : library.symbols) {
            symbols.push_back(symbol.name);
            std::map<std::string, std::string> pins;
            for (const test::ReadPin* pin : symbol.pins())
                pins[pin->number] = pin->name;
            // Every symbol, including each package's copy, must carry the same map from number to
            // name.
            EXPECT_EQ(pins, c.pins) << symbol.name;
        }
        EXPECT_EQ(symbols, c.symbols);
    }
}

}  // namespace
}  // namespace kelvane
