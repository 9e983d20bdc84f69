/*
 * Tests how the in-process converter shows file names in its messages, both in the "wrote" line of
 * a successful conversion and in the error when the CSV can't be replaced. Each case converts a
 * pinout stored under an unusual name. It then makes the CSV read-only and converts again to get a
 * refusal. Plain names are shown bare. Names with blanks or shell characters go in single quotes,
 * and a name holding only a single quote as special goes in double quotes. Control and non-UTF-8
 * bytes become $'...' escapes, while valid UTF-8 is left as it is.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ConverterFixture.h"
#include "ConverterInProcess.h"
#include "Files.h"
#include "TempDir.h"

namespace kelvane {
namespace {

using test::kCsv;
using test::kNotFound;
using test::kPinout;
using test::readFile;
using test::runConverterInProcess;
using test::TempDir;
using test::writeFile;

// Names are printed as coreutils print them, so that a name holding a line break
// or a terminal escape can't split or recolour the output, and a shell reads it back.
struct QuotingCase {
    const char* label;
    std::string name;
    // The quoting of the input name; shownCsv is the quoting of the whole CSV name, not shown with
    // ".csv" appended, as the SingleQuoteAndNewline case shows.
    std::string shown;
    std::string shownCsv;
};

void PrintTo(const QuotingCase& c, std::ostream* os)
{
    *os << c.label;
}

class ConverterQuotesNames : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(ConverterQuotesNames, OnSuccessAndOnRefusal)
{
    TempDir dir;
    const QuotingCase& c = GetParam();
    writeFile(dir.file(c.name), kPinout);

    const auto converted = runConverterInProcess({c.name}, dir.path());
    EXPECT_EQ(converted.exitCode, 0);
    EXPECT_EQ(converted.out, "wrote " + c.shownCsv + " (tab layout, 2 pins, 2 groups)\n");
    EXPECT_EQ(readFile(dir.file(c.name + ".csv")), kCsv);

    ::chmod(dir.file(c.name + ".csv").c_str(), 0444);
    const auto refused = runConverterInProcess({c.name}, dir.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(
        refused.err, "kelvane-convert: " + c.shown + ": " + kNotFound + " (" + c.shownCsv + ": read-only file)\n");
}

// C1Control is valid UTF-8 but a control character, so both of its bytes are escaped in octal. A
// name starting with # or ~ is quoted, since a shell would treat that start as a comment or a home
// directory.
INSTANTIATE_TEST_SUITE_P(Names, ConverterQuotesNames,
    ::testing::Values(
        QuotingCase{"Plain", "pins-1_a.b+c,d@e%f.txt", "pins-1_a.b+c,d@e%f.txt", "pins-1_a.b+c,d@e%f.txt.csv"},
        QuotingCase{"Newline", "a\nb.txt", "'a'$'\\n''b.txt'", "'a'$'\\n''b.txt.csv'"},
        QuotingCase{"TerminalEscape", "\x1b[31mred.txt", "''$'\\033''[31mred.txt'", "''$'\\033''[31mred.txt.csv'"},
        QuotingCase{"TabAndDel", "t\tx\x7f.txt", "'t'$'\\t''x'$'\\177''.txt'", "'t'$'\\t''x'$'\\177''.txt.csv'"},
        QuotingCase{"Blank", "my pins.txt", "'my pins.txt'", "'my pins.txt.csv'"},
        QuotingCase{"ShellCharacter", "a$b.txt", "'a$b.txt'", "'a$b.txt.csv'"},
        QuotingCase{"SingleQuote", "it's.txt", "\"it's.txt\"", "\"it's.txt.csv\""},
        QuotingCase{"SingleQuoteAndShellCharacter", "it's!.txt", "'it'\\''s!.txt'", "'it'\\''s!.txt.csv'"},
        QuotingCase{"SingleQuoteAndNewline", "'\n'", "''\\'''$'\\n'\\'''", "''\\'''$'\\n'\\''.csv'"},
        QuotingCase{
            "Utf8", "caf\xC3\xA9-\xE5\xBC\x95.txt", "caf\xC3\xA9-\xE5\xBC\x95.txt", "caf\xC3\xA9-\xE5\xBC\x95.txt.csv"},
        QuotingCase{"C1Control", "c1\xC2\x85.txt", "'c1'$'\\302\\205''.txt'", "'c1'$'\\302\\205''.txt.csv'"},
        QuotingCase{"NotUtf8", "raw\xFF.txt", "'raw'$'\\377''.txt'", "'raw'$'\\377''.txt.csv'"},
        QuotingCase{"LeadingHashAndTilde", "#1~.txt", "'#1~.txt'", "'#1~.txt.csv'"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kelvane
