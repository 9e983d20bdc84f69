#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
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

struct Written {
    SymbolLibraryOutcome outcome;
    std::string csv;
};

Written convertAndWrite(const std::string& input, const std::string& pinout, std::size_t maxPins = SymbolPinCollector::kMaxPins)
{
    writeFile(input, pinout);
    test::RecordingSink sink;
    ConversionSummary summary;
    SymbolPinCollector pins(maxPins);
    PinoutCsvConverter().Convert(fromUtf8(input), sink, summary, &pins);
    Written written;
    written.outcome = writeSymbolLibrary(fromUtf8(input), summary, pins);
    written.csv = readFile(input + ".csv");
    return written;
}

struct RefusalCase {
    const char* name;
    std::string pinout;
    std::size_t maxPins;
    std::u16string problem;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SymbolRefusals : public testing::TestWithParam<RefusalCase> {};

// The CSV is written as ever; the library that was there stays as it was.
TEST_P(SymbolRefusals, SayWhyAndLeaveTheLibraryFileAlone)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    writeFile(input + ".kicad_sym", "kept");

    const Written written = convertAndWrite(input, GetParam().pinout, GetParam().maxPins);

    EXPECT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::Refused);
    EXPECT_EQ(written.outcome.problem, GetParam().problem);
    EXPECT_EQ(readFile(input + ".kicad_sym"), "kept");
    EXPECT_TRUE(written.csv.starts_with("Pin Group,Number,Name,Type,Swap,Seq.\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Pins, SymbolRefusals,
    testing::Values(
        RefusalCase{"NoPins", "Device/Package kx1ff4\n\n\n", SymbolPinCollector::kMaxPins, u"the file holds no pins"},
        RefusalCase{"NumberTwice", "h\nh\nA1\t0\tIO_A \nA2\t0\tIO_B \nA1\t0\tIO_C \n", SymbolPinCollector::kMaxPins,
            u"pin number A1 is used by two pins, IO_A and IO_C"},
        RefusalCase{"NoNumber", "h\nh\nA1\t0\tIO_A \n\t0\tIO_B \n", SymbolPinCollector::kMaxPins, u"pin IO_B has no number"},
        RefusalCase{"MorePinsThanTheLimit", "h\nh\nA1\t0\tIO_A \nA2\t0\tIO_B \nA3\t0\tIO_C \nA4\t0\tIO_D \n", 3,
            u"4 pins, more than the 3 a symbol is made for"},
        RefusalCase{"NameLongerThanTheLimit", "h\nh\nA1\t0\tIO_A \nA2\t0\t" + std::string(257, 'N') + " \nA3\t0\tIO_C \n",
            SymbolPinCollector::kMaxPins, u"a pin name of 257 characters, more than the 256 a symbol is made for"},
        RefusalCase{"NumberLongerThanTheLimit", "h\nh\n" + std::string(300, '7') + "\t0\tIO_A \n",
            SymbolPinCollector::kMaxPins, u"a pin number of 300 characters, more than the 256 a symbol is made for"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolLibraryFile, UpToTheLimitsTheSymbolIsWritten)
{
    TempDir dir;
    const Written written = convertAndWrite(dir.file("pins.txt"),
        "h\nh\nA1\t0\tIO_A \nA2\t0\t" + std::string(256, 'N') + " \nA3\t0\tIO_C \n", 3);
    EXPECT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::Written) << test::narrow(written.outcome.problem);
}

TEST(SymbolLibraryFile, AFolderInTheWayIsNotCreated)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    ASSERT_EQ(::mkdir((input + ".kicad_sym").c_str(), 0700), 0);

    const Written written = convertAndWrite(input, "h\nh\nA1\t0\tIO_A \n");

    EXPECT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::NotCreated);
    EXPECT_EQ(written.outcome.path, fromUtf8(input + ".kicad_sym"));
    EXPECT_EQ(written.outcome.problem, fromUtf8(input + ".kicad_sym: is a folder"));
}

TEST(SymbolLibraryFile, IsNeverWrittenThroughASymbolicLink)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    writeFile(dir.file("elsewhere"), "kept");
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), (input + ".kicad_sym").c_str()), 0);

    const Written written = convertAndWrite(input, "h\nh\nA1\t0\tIO_A \n");

    EXPECT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::NotCreated);
    EXPECT_EQ(written.outcome.problem, fromUtf8(input + ".kicad_sym: is a symbolic link"));
    EXPECT_EQ(readFile(dir.file("elsewhere")), "kept");
}

TEST(SymbolLibraryFile, AReadOnlyLibraryIsNotCreatedAndKeepsItsBytes)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    writeFile(input + ".kicad_sym", "kept");
    ASSERT_EQ(::chmod((input + ".kicad_sym").c_str(), 0444), 0);

    const Written written = convertAndWrite(input, "h\nh\nA1\t0\tIO_A \n");

    EXPECT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::NotCreated);
    EXPECT_EQ(written.outcome.problem, fromUtf8(input + ".kicad_sym: read-only file"));
    EXPECT_EQ(readFile(input + ".kicad_sym"), "kept");
}

// Pins before the first group, written as "Gate-" alone, go with Gate-A into unit 1;
// a file with no group at all is one unit.
TEST(SymbolLibraryFile, PinsBeforeTheFirstGroupJoinUnitOne)
{
    for (const std::string pinout : {"h\nh\nA1\t\tIO_X \nA2\t\tIO_Y \nA3\t0\tIO_A \nA4\t1\tIO_B \n",
             "h\nh\nA1\t\tIO_X \nA2\t\tIO_Y \n"}) {
        SCOPED_TRACE(pinout);
        TempDir dir;
        const std::string input = dir.file("pins.txt");
        const Written written = convertAndWrite(input, pinout);
        ASSERT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::Written);
        const auto library = test::readSymbolLibrary(readFile(input + ".kicad_sym"));
        ASSERT_EQ(library.symbols.size(), 1u);
        test::expectCsvPinsOnceInTheirUnits(test::csvPins(written.csv), library.symbols.front());
        EXPECT_EQ(library.symbols.front().units.front().pins.size(), pinout.find("A3") == std::string::npos ? 2u : 3u);
    }
}

// Quotes, backslashes and Latin-1 letters in a pinout read back as written, in UTF-8.
TEST(SymbolLibraryFile, NamesAndTheFileNameReadBackUnchanged)
{
    TempDir dir;
    const std::string input = dir.file("\xC3\xA9t\xC3\xA9 \"pins\".csv");
    const Written written = convertAndWrite(input, "Pin,Pin Name,Bank\nA1,\"IO \"\"X\"\" \\\xE9\",0\nA2,\xC9_(2),0\n");
    ASSERT_EQ(written.outcome.status, SymbolLibraryOutcome::Status::Written);

    const auto library = test::readSymbolLibrary(readFile(input + ".kicad_sym"));
    ASSERT_EQ(library.symbols.size(), 1u);
    std::set<std::string> names;
    for (const test::ReadPin* pin : library.symbols.front().pins())
        names.insert(pin->name);
    EXPECT_EQ(names, (std::set<std::string>{"IO \"X\" \\\xC3\xA9", "\xC3\x89_(2)"}));
    EXPECT_NE(library.symbols.front().fields.at("ki_description").value.find("\xC3\xA9t\xC3\xA9 \"pins\".csv"),
        std::string::npos);
    EXPECT_EQ(library.symbols.front().name, "_T___PINS_");
    EXPECT_EQ(written.outcome.untypedNames, (std::vector<std::u16string>{u"IO \"X\" \\\u00E9", u"\u00C9_(2)"}));
}

}  // namespace
}  // namespace kelvane
