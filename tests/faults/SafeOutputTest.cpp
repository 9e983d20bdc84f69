/*
 * Runs conversions in a fresh TempDir for each case, either through runConverterInProcess,
 * checking exit code, stdout and stderr, or through PinoutCsvConverter with a RecordingSink. Every
 * case ends by comparing the exact list of names in the folder. Replacement names are made
 * predictable through setReplacementTags so that links can sit there in advance. Read plans from
 * ReadFailureInjection raise SIGTERM or change the input while it is being read, and --check runs
 * show how warnings change the exit code.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ConverterFixture.h"
#include "ConverterInProcess.h"
#include "Files.h"
#include "PackagePinout.h"
#include "PinoutCsvConverter.h"
#include "ReadFailureInjection.h"
#include "RecordingSink.h"
#include "TempDir.h"
#include "files/FileError.h"
#include "files/ReplacedFiles.h"
#include "files/ReplacementFile.h"
#include "files/Utf16.h"

// Faults injected around a conversion: names that lead back to the input, links
// planted where the new file goes, signals part way, an input that changes while
// it is read, and bytes that the byte rules pass over. Whatever happens, an output
// is either the previous file or the whole new one, and nothing short passes as whole.

namespace kelvane {
namespace {

using test::kNotFound;
using test::namesIn;
using test::readFile;
using test::runConverterInProcess;
using test::TempDir;
using test::writeFile;

// Stands for the CSV of an earlier run; the interrupt cases require it back byte for byte.
const std::string kPrevious = "the CSV of an earlier conversion\r\n";

// ---- Outputs that are the input under another name, or links -------------------

struct NameCase {
    const char* name;
    // Runs after pins.txt and other.txt are written, to put links in place; names below is the
    // full listing the folder must end with.
    std::function<void(const TempDir&)> plant;
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string err;
    std::set<std::string> names;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class OutputNames : public testing::TestWithParam<NameCase> {};

TEST_P(OutputNames, NeverWriteTheInputAndSayWhy)
{
    TempDir dir;
    writeFile(dir.file("pins.txt"), test::kPinout);
    writeFile(dir.file("other.txt"), "another file\n");
    GetParam().plant(dir);

    const auto result = runConverterInProcess(GetParam().args, dir.path());

    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, GetParam().err);
    EXPECT_EQ(readFile(dir.file("pins.txt")), test::kPinout);
    EXPECT_EQ(readFile(dir.file("other.txt")), "another file\n");
    EXPECT_EQ(namesIn(dir.path()), GetParam().names);
}

// A failed ASSERT here returns from hardLink only, so the calling lambda goes on and the mismatch
// shows in the later checks.
void hardLink(const TempDir& dir, const char* from, const char* to)
{
    ASSERT_EQ(::link(dir.file(from).c_str(), dir.file(to).c_str()), 0);
}

const std::string kWrote = "wrote pins.txt.csv (tab layout, 2 pins, 2 groups)\n";

// With --kicad and the library name hard-linked to the input, the CSV is still written and
// reported on stdout, but exit code 1 tells that the symbol was not; a hard link to other.txt is
// simply replaced, which the check on other.txt confirms.
INSTANTIATE_TEST_SUITE_P(Faults, OutputNames,
    testing::Values(NameCase{"HardLinkToTheInputAtTheCsv",
                        [](const TempDir& dir) { hardLink(dir, "pins.txt", "pins.txt.csv"); }, {"pins.txt"}, 1, "",
                        "kelvane-convert: pins.txt: " + kNotFound
                            + " (pins.txt.csv: is the input file itself (a hard link to it))\n",
                        {"other.txt", "pins.txt", "pins.txt.csv"}},
        NameCase{"HardLinkToTheInputAtTheLibrary",
            [](const TempDir& dir) { hardLink(dir, "pins.txt", "pins.txt.kicad_sym"); }, {"--kicad", "pins.txt"}, 1,
            kWrote,
            "kelvane-convert: pins.txt: no symbol written (pins.txt.kicad_sym: is the input file itself (a hard link "
            "to it))\n",
            {"other.txt", "pins.txt", "pins.txt.csv", "pins.txt.kicad_sym"}},
        // A link to some other file is a name like any: replacing it leaves that file alone.
        NameCase{"HardLinkToAnotherFileAtTheCsv",
            [](const TempDir& dir) { hardLink(dir, "other.txt", "pins.txt.csv"); }, {"pins.txt"}, 0, kWrote, "",
            {"other.txt", "pins.txt", "pins.txt.csv"}},
        NameCase{"SymbolicLinkToTheInputAtTheCsv",
            [](const TempDir& dir) { ASSERT_EQ(::symlink("pins.txt", dir.file("pins.txt.csv").c_str()), 0); },
            {"pins.txt"}, 1, "", "kelvane-convert: pins.txt: " + kNotFound + " (pins.txt.csv: is a symbolic link)\n",
            {"other.txt", "pins.txt", "pins.txt.csv"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The names of the new files are known in advance here, so that links can be
// planted at them: each is passed over, and what it points to is never written.
unsigned long long countedTag()
{
    // Returns 0, 1, 2 and so on, one higher on each call, so the converter's replacement names can
    // be predicted.
    static unsigned long long next = 0;
    return next++;
}

TEST(ReplacementNames, LinksPlantedAtTheNewFilesNameAreLeftAlone)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    writeFile(input, test::kPinout);
    writeFile(dir.file("victim"), "not to be written\n");
    // setReplacementTags hands back the tag source in use, which is put back once the conversion
    // ends.
    const ReplacementTags previous = setReplacementTags(countedTag);
    // The call here uses up one tag, so first is the value the converter's next call gets; links
    // are planted at that tag's name and the two after it.
    const unsigned long long first = countedTag() + 1;
    for (unsigned long long tag = first; tag < first + 3; ++tag) {
        const std::string planted = replacementName(input + ".csv", tag);
        ASSERT_EQ(::symlink(dir.file("victim").c_str(), planted.c_str()), 0) << planted;
    }

    test::RecordingSink sink;
    PinoutCsvConverter().Convert(test::widen(input), sink);
    setReplacementTags(previous);

    EXPECT_EQ(readFile(input + ".csv"), test::kCsv);
    EXPECT_EQ(readFile(dir.file("victim")), "not to be written\n");
    EXPECT_EQ(namesIn(dir.path()).size(), 6u) << "the three links, the victim, the input and the CSV";
    // Each link must still point at the victim, so none was followed or replaced.
    for (unsigned long long tag = first; tag < first + 3; ++tag)
        EXPECT_EQ(test::linkTarget(replacementName(input + ".csv", tag)), dir.file("victim"));
}

// The new file takes the target's permissions; a first CSV gets a new file's.
TEST(ReplacementNames, TheReplacedCsvKeepsItsPermissions)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    writeFile(input, test::kPinout);
    // A fixed umask of 022 makes the mode of the first, newly created CSV predictable as 0644; the
    // old umask is put back after the second conversion.
    const mode_t umask = ::umask(022);
    test::RecordingSink sink;
    PinoutCsvConverter().Convert(test::widen(input), sink);
    struct stat status {};
    ASSERT_EQ(::stat((input + ".csv").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);

    // Setting 0640 on the existing CSV checks that the next conversion keeps the target's mode
    // rather than the 0644 a new file got.
    ASSERT_EQ(::chmod((input + ".csv").c_str(), 0640), 0);
    PinoutCsvConverter().Convert(test::widen(input), sink);
    ::umask(umask);
    ASSERT_EQ(::stat((input + ".csv").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(input + ".csv"), test::kCsv);
}

// ---- A signal part way, and an input that changes while it is read ------------------

// Each step lets one read take this much, which is all it asks for.
constexpr long kWhole = 1L << 30;

struct InterruptCase {
    const char* name;
    std::vector<long> reads;
    bool terminated;
    std::string error;  // what leaves the conversion, when it is not a signal
};

void PrintTo(const InterruptCase& c, std::ostream* os)
{
    *os << c.name;
}

class Interrupted : public testing::TestWithParam<InterruptCase> {};

TEST_P(Interrupted, LeavesThePreviousCsvAndNoNewFile)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    // Rows enough for a CSV of several write buffers, which are written out as
    // the input is read.
    const std::string pinout = test::pinoutWithRows(150000);
    writeFile(input, pinout);
    writeFile(input + ".csv", kPrevious);

    // removeReplacementsOnSignals is called before the plan is made, so it comes ahead of any
    // planned SIGTERM; an escaping FileError becomes its message with the reason in parentheses,
    // the form the non-signal cases expect.
    const auto child = test::runInChild([&] {
        removeReplacementsOnSignals();
        test::planReads(input, GetParam().reads);
        test::RecordingSink sink;
        try {
            PinoutCsvConverter().Convert(test::widen(input), sink);
        } catch (const FileError& error) {
            return std::string(error.what()) + " (" + toUtf8(error.reason()) + ")";
        }
        return std::string("finished");
    });

    // The signal cases expect -1 from runInChild and print the child's output otherwise; the
    // others must end with exit code 0 and a reported FileError.
    if (GetParam().terminated) {
        EXPECT_EQ(child.exitCode, -1) << child.output;
    } else {
        EXPECT_EQ(child.exitCode, 0);
        EXPECT_EQ(child.output, "An unknown error occurred while accessing " + input + ". (" + GetParam().error + ")");
    }
    // In every case the earlier CSV is unchanged and the folder holds just the input and the CSV,
    // so no replacement file is left.
    EXPECT_EQ(readFile(input + ".csv"), kPrevious);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"pins.txt", "pins.txt.csv"}));
}

// TerminatedWithBuffersWrittenOut lets three reads through whole before SIGTERM; ShrunkInsideARow
// truncates after a 1000-byte read, ending the file inside a row; GrownWhileRead appends a row
// after the first read. Each changed input ends in "changed while it was read".
INSTANTIATE_TEST_SUITE_P(Faults, Interrupted,
    testing::Values(InterruptCase{"TerminatedAtTheFirstRead", {test::kTerminate}, true, ""},
        InterruptCase{"TerminatedWithBuffersWrittenOut", {kWhole, kWhole, kWhole, test::kTerminate}, true, ""},
        InterruptCase{"TerminatedAtTheEndOfTheInput", {test::kTerminateAtEnd}, true, ""},
        InterruptCase{"ShrunkBetweenReads", {kWhole, kWhole, test::kShrink}, false, "changed while it was read"},
        InterruptCase{"ShrunkInsideARow", {1000, test::kShrink}, false, "changed while it was read"},
        InterruptCase{"GrownWhileRead", {kWhole, test::kGrow}, false, "changed while it was read"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Short and damaged conversions are told, and fail --check -------------------------

struct DamageCase {
    const char* name;
    std::string pinout;
    std::string warning;  // empty: none
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

class Damaged : public testing::TestWithParam<DamageCase> {};

// A warning still leaves exit code 0 and a written CSV; only --check turns it into exit code 1,
// with the same text on stderr.
TEST_P(Damaged, IsWarnedAboutAndFailsTheCheck)
{
    TempDir dir;
    writeFile(dir.file("pins.txt"), GetParam().pinout);

    const auto plain = runConverterInProcess({"pins.txt"}, dir.path());
    const auto checked = runConverterInProcess({"--check", "pins.txt"}, dir.path());

    const bool warns = !GetParam().warning.empty();
    const std::string err = warns ? "kelvane-convert: pins.txt: warning: " + GetParam().warning + "\n" : "";
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.err, err);
    EXPECT_EQ(checked.exitCode, warns ? 1 : 0);
    EXPECT_EQ(checked.err, err);
    EXPECT_TRUE(test::fileExists(dir.file("pins.txt.csv")));
}

// 23 bytes, the LF and two 11-byte rows, and the warning must count all of them.
const std::string kAfterEndOfText = "\nA3\t0\tIO_C \nA4\t0\tIO_D \n";

INSTANTIATE_TEST_SUITE_P(Faults, Damaged,
    testing::Values(DamageCase{"RowsCutShortByAnEmptyLine",
                        "Device/Package x\n\nA1\t0\tIO_A \n\nA2\t0\tIO_B \nA3\t0\tIO_C \n\nTotal Number of Pins, 3\n",
                        "the rows stop at line 4 after 1 pin, but the footer at line 8 states 3 pins"},
        DamageCase{"TitledRowsCutShortByAStrayEmptyLine",
            "Pin,Pin Name,Bank\r\nA1,IO_A,0\r\n\r\nA2,IO_B,0\r\nA3,IO_C,1\r\nTotal Number of Pins,3\r\n",
            "the rows stop at line 3 after 1 pin, but the footer at line 6 states 3 pins"},
        DamageCase{"RowsThatReachTheFooter", "x\ny\nA1\t0\tIO_A \n\nTotal Number of Pins, 1\n", ""},
        DamageCase{"NulInAName", std::string("x\ny\nA1\t0\tIO_A \nA2\t0\tIO\0_B \nA3\t0\tIO_C \n", 35),
            "line 4 holds a NUL byte, which ends its text; the bytes after it on that line are not read as they stand"},
        DamageCase{"EndOfTextAmongTheRows", "x\ny\nA1\t0\tIO_A \nA2\t0\tIO_B \n\x1a" + kAfterEndOfText,
            "line 5 holds a 0x1A byte, which ends the data; the " + std::to_string(kAfterEndOfText.size())
                + " bytes of text after it are not read"},
        DamageCase{"EndOfTextAtTheEnd", "x\ny\nA1\t0\tIO_A \nA2\t0\tIO_B \n\x1a", ""},
        DamageCase{"EndOfTextBeforeALineBreak", "x\ny\nA1\t0\tIO_A \r\nA2\t0\tIO_B \r\n\x1a\r\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The dialog shows what the command line warns about beside the success text.
TEST(Damaged, TheWarningsGoWithTheSuccessMessage)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    writeFile(input, "x\ny\nA1\t0\tIO_A \n\nA2\t0\tIO_B \nTotal Number of Pins, 2\n");

    test::RecordingSink sink;
    PinoutCsvConverter().Convert(test::widen(input), sink);

    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].style, MessageStyle::Plain);
    EXPECT_EQ(toUtf8(sink.messages[0].text), "File is Successfully Generated\xEF\xBC\x81");
    EXPECT_EQ(
        toUtf8(sink.messages[0].reason), "the rows stop at line 4 after 1 pin, but the footer at line 6 states 2 pins");
}

// ---- Titled files that start at once --------------------------------------------

struct StartCase {
    const char* name;
    std::string pinout;
    std::string layout;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartsAtOnce : public testing::TestWithParam<StartCase> {};

// Both titled layouts must give the same CSV although the comma case lists Bank after Pin Name and
// the tab cases before it.
TEST_P(StartsAtOnce, IsReadAsItsTitledLayout)
{
    TempDir dir;
    writeFile(dir.file("pins.txt"), GetParam().pinout);

    const auto result = runConverterInProcess({"pins.txt"}, dir.path());

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "wrote pins.txt.csv (" + GetParam().layout + ", 2 pins, 2 groups)\n");
    EXPECT_EQ(readFile(dir.file("pins.txt.csv")),
        "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,A1,IO_A,Undefined,0,1\r\nGate-B,A2,GND,Undefined,0,1\r\n");
}

// The last case has no title, only a byte order mark before the Device/Package heading, and must
// still be read as the plain tab layout.
INSTANTIATE_TEST_SUITE_P(Faults, StartsAtOnce,
    testing::Values(
        StartCase{"TabTitleOnTheFirstLine", "Pin\tBank\tPin Name\nA1\t0\tIO_A\nA2\tNA\tGND\n", "titled tab layout"},
        StartCase{"CommaTitleAfterAByteOrderMark", "\xEF\xBB\xBFPin,Pin Name,Bank\r\nA1,IO_A,0\r\nA2,GND,NA\r\n",
            "comma-separated layout"},
        StartCase{"TabTitleAfterAByteOrderMark", "\xEF\xBB\xBFPin\tBank\tPin Name\nA1\t0\tIO_A\nA2\tNA\tGND\n",
            "titled tab layout"},
        StartCase{"TabLayoutAfterAByteOrderMark",
            "\xEF\xBB\xBF"
            "Device/Package demo\n\nA1\t0\tIO_A \nA2\tNA\tGND \n",
            "tab layout"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
