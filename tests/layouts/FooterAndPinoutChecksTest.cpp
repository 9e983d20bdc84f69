/*
 * Runs the kelvane-convert command in process on files written to a temporary directory, then
 * checks its exit code, standard output and standard error. When the footer states a pin total,
 * that total is compared with the pins converted. A mismatch warns, and --check turns that warning
 * into exit code 1 without changing the CSV. A file that no layout claims is still converted but
 * is warned about, and --check fails it too. Every shipped fixture passes --check silently.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConverterInProcess.h"
#include "Files.h"
#include "TempDir.h"

namespace kelvane {
namespace {

// What a file that no layout claimed is told was expected.
const std::string kExpectedLayouts =
    " (expected a title row of Pin, Bank and Pin Name; of Pin Name/Function, Bank Number and package columns;"
    " of Pin Name and package columns; or of Pin/Ball Function, Bank and package columns; else rows of number,"
    " bank and name separated by tabs)";

using test::readFile;
using test::runConverterInProcess;
using test::TempDir;
using test::writeFile;

// One footer variant: the line put in place of the fixture's own footer, whether --check is
// passed, and the exit code and warning expected.
struct FooterCase {
    const char* name;
    const char* footer;
    bool check;
    int exitCode;
    bool warns;
};

// Names each parameterised case by its name field, so a failing case is reported by that name and
// not by its bytes.
void PrintTo(const FooterCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConverterFooterCheck : public testing::TestWithParam<FooterCase> {};

TEST_P(ConverterFooterCheck, TellsLayoutPinsAndGroupsAndWarnsOnADifferentTotal)
{
    TempDir dir;
    const std::string input = dir.file("board.txt");
    // The fixture's own footer states 11, matching its 11 converted pins. The assertion guards the
    // cut below, since a find returning npos would make substr keep the whole file.
    const std::string pinout = readFile(test::fixturePath("layouts/space-aligned.txt"));
    const std::string footer = "Total Number of Pins, 11";
    ASSERT_NE(pinout.find(footer), std::string::npos);
    // Everything before the footer is kept and the case's footer is appended with CRLF, so the
    // empty missing case leaves only a bare line end.
    writeFile(input, pinout.substr(0, pinout.find(footer)) + GetParam().footer + "\r\n");
    std::vector<std::string> args;
    if (GetParam().check)
        args.push_back("--check");
    args.push_back(input);

    const auto result = runConverterInProcess(args);

    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    // The success line and the CSV are the same in every case, so the footer only changes the
    // warning and, under --check, the exit code.
    EXPECT_EQ(result.out, "wrote " + input + ".csv (space-aligned layout, 11 pins, 5 groups)\n");
    if (GetParam().warns)
        EXPECT_EQ(
            result.err, "kelvane-convert: " + input + ": warning: the footer states 12 pins, but 11 were converted\n");
    else
        EXPECT_EQ(result.err, "");
    EXPECT_EQ(readFile(input + ".csv"), readFile(test::fixturePath("layouts/space-aligned.expected.csv")));
}

// Footer 12 against 11 converted pins warns with or without --check, but only the checked run
// exits 1. A footer without the comma is still read as 11, and a missing footer is no failure.
INSTANTIATE_TEST_SUITE_P(Footers, ConverterFooterCheck,
    testing::Values(FooterCase{"agrees", "Total Number of Pins, 11", false, 0, false},
        FooterCase{"agrees with check", "Total Number of Pins 11", true, 0, false},
        FooterCase{"differs", "Total Number of Pins, 12", false, 0, true},
        FooterCase{"differs with check", "Total Number of Pins, 12", true, 1, true},
        FooterCase{"missing with check", "", true, 0, false}));

// One row in bank 0 gives one pin and one group, and the success line drops the plural for both
// counts.
TEST(ConverterSuccessLine, CountsOnePinAndOneGroupInTheSingular)
{
    TempDir dir;
    const std::string input = dir.file("one.txt");
    writeFile(input, "Pin,Pin Name,Bank\nA1,IO_A,0\n");

    const auto result = runConverterInProcess({input});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "wrote " + input + ".csv (comma-separated layout, 1 pin, 1 group)\n");
}

TEST(ConverterFooterCheck, OnlyTheMismatchedFileFailsTheCheck)
{
    TempDir dir;
    const std::string good = dir.file("good.txt");
    const std::string bad = dir.file("bad.txt");
    writeFile(good, readFile(test::fixturePath("worked-example.txt")));
    // Tab layout passes over the first two lines, x and y, so A1 is the only row. The blank line
    // ends the rows, and the footer still states 2 even with an extra word before its comma.
    writeFile(bad, "x\ny\nA1\t0\tIO_A \n\nTotal Number of Pins generated, 2\n");

    // Files are converted and reported in argument order, bad first. The good file is still
    // written after the bad one warns, and that single mismatch makes the whole run exit 1.
    const auto result = runConverterInProcess({"--check", bad, good});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out,
        "wrote " + bad
            + ".csv (tab layout, 1 pin, 1 group)\n"
              "wrote "
            + good + ".csv (tab layout, 10 pins, 5 groups)\n");
    EXPECT_EQ(result.err, "kelvane-convert: " + bad + ": warning: the footer states 2 pins, but 1 were converted\n");
}

// Lines of bytes that no pinout file holds: printable text, high bytes and
// control characters, with tabs often enough to make columns (but never two
// at the start of a line, which would end the rows).
std::string noiseLines(int lines)
{
    std::string bytes;
    std::uint32_t state = 12345;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < 60; ++i) {
            // A linear congruential step from a fixed seed, so every run produces the same noise.
            state = state * 1103515245u + 12345u;
            // Draws values 0 to 279. The 24 values above 255 become tabs, or ~ when they fall on a
            // line's first byte.
            const unsigned value = (state >> 16) % 280;
            // Line-ending bytes and zero become ~, so each generated line stays 60 bytes followed
            // by one newline.
            const bool endsOrBreaksLines = value == '\n' || value == '\r' || value == 0x1A || value % 256 == 0;
            bytes += value >= 256 ? (i == 0 ? '~' : '\t') : endsOrBreaksLines ? '~' : static_cast<char>(value);
        }
        bytes += '\n';
    }
    return bytes;
}

// Encodes ASCII as UTF-16 little-endian behind a byte order mark. Each character is followed by a
// zero byte, so the converter meets a NUL on the first line.
std::string utf16le(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// One non-pinout input: its bytes and the reason printed before the shared
// does-not-look-like-a-pinout text.
struct NotPinoutCase {
    const char* name;
    std::string bytes;
    std::string warning;
    // Warned about first, where the bytes hold what the byte rules pass over.
    std::string damage = "";
};

void PrintTo(const NotPinoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class NotAPinoutFile : public testing::TestWithParam<NotPinoutCase> {};

TEST_P(NotAPinoutFile, IsConvertedWithAWarningThatCheckTurnsIntoAFailure)
{
    TempDir dir;
    const std::string input = dir.file("input.txt");
    writeFile(input, GetParam().bytes);

    const auto plain = runConverterInProcess({input});
    const auto checked = runConverterInProcess({"--check", input});

    // The expected warning is the case's reason, then the fixed text, then the list of expected
    // layouts. A damage warning, when given, comes on its own line before it.
    std::string warning = "kelvane-convert: " + input + ": warning: " + GetParam().warning
        + "; the file does not look like a pinout file" + kExpectedLayouts + "\n";
    if (!GetParam().damage.empty())
        warning = "kelvane-convert: " + input + ": warning: " + GetParam().damage + "\n" + warning;
    // The plain and checked runs print the same warning; only the exit code differs, and the CSV
    // is written either way.
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.err, warning);
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.err, warning);
    EXPECT_TRUE(test::fileExists(input + ".csv"));
}

// Tab layout passes over the first two lines, so the five-line build log leaves 3 rows and the 40
// noise lines leave 38. The UTF-16 file first draws the NUL warning.
INSTANTIATE_TEST_SUITE_P(Inputs, NotAPinoutFile,
    testing::Values(
        NotPinoutCase{"build log",
            "make[1]: Entering directory '/src'\ncc -O2 -c board.c -o board.o\nboard.c:12:5: warning: unused variable\n"
            "cc -o board board.o\nmake[1]: Leaving directory '/src'\n",
            "3 rows but not one pin group (no bank, GND or VCC pins)"},
        NotPinoutCase{"noise", noiseLines(40), "only 0 of the first 38 rows hold a pin number and a pin name"},
        NotPinoutCase{"pinout in UTF-16", utf16le(readFile(test::fixturePath("worked-example.txt"))),
            "no pin rows found",
            "line 1 holds a NUL byte, which ends its text; the bytes after it on that line are not read as they stand"},
        NotPinoutCase{"empty file", "", "no pin rows found"}));

class PinoutFileFixture : public testing::TestWithParam<const char*> {};

// Every fixture, whatever its layout, must pass --check with nothing on standard error.
TEST_P(PinoutFileFixture, PassesTheCheckWithoutAWarning)
{
    TempDir dir;
    const std::string input = dir.file("pinout.txt");
    writeFile(input, readFile(test::fixturePath(GetParam())));

    const auto result = runConverterInProcess({"--check", input});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PinoutFileFixture,
    testing::Values("worked-example.txt", "layouts/titled-tab.txt", "layouts/space-aligned.txt",
        "layouts/comma-separated.csv", "layouts/quoted-comments.csv", "layouts/dash-comments.csv",
        "layouts/side-by-side.txt", "layouts/tab-stop.txt"));

}  // namespace
}  // namespace kelvane
