#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ConverterFixture.h"
#include "Files.h"
#include "PackagePinout.h"
#include "RunProgram.h"
#include "TempDir.h"
#include "files/TextLineWriter.h"

namespace kelvane {
namespace {

using test::kConverter;
using test::kCsv;
using test::kNotFound;
using test::kPinout;
using test::readFile;
using test::runProgram;
using test::StandardOutput;
using test::TempDir;
using test::writeFile;

// Names are printed as coreutils print them, so that a name holding a line break
// or a terminal escape can't split or recolour the output, and a shell reads it back.
struct QuotingCase {
    const char* label;
    std::string name;
    std::string shown;
    std::string shownCsv;
};

void PrintTo(const QuotingCase& c, std::ostream* os) { *os << c.label; }

class ConverterQuotesNames : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(ConverterQuotesNames, OnSuccessAndOnRefusal)
{
    TempDir dir;
    const QuotingCase& c = GetParam();
    writeFile(dir.file(c.name), kPinout);

    const auto converted = runProgram(kConverter, {c.name}, std::nullopt, dir.path());
    EXPECT_EQ(converted.exitCode, 0);
    EXPECT_EQ(converted.out, "wrote " + c.shownCsv + " (tab layout, 2 pins, 2 groups)\n");
    EXPECT_EQ(readFile(dir.file(c.name + ".csv")), kCsv);

    ::chmod(dir.file(c.name + ".csv").c_str(), 0444);
    const auto refused = runProgram(kConverter, {c.name}, std::nullopt, dir.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "kelvane-convert: " + c.shown + ": " + kNotFound + " (" + c.shownCsv + ": read-only file)\n");
}

INSTANTIATE_TEST_SUITE_P(Names, ConverterQuotesNames, ::testing::Values(
    QuotingCase{"Plain", "pins-1_a.b+c,d@e%f.txt", "pins-1_a.b+c,d@e%f.txt", "pins-1_a.b+c,d@e%f.txt.csv"},
    QuotingCase{"Newline", "a\nb.txt", "'a'$'\\n''b.txt'", "'a'$'\\n''b.txt.csv'"},
    QuotingCase{"TerminalEscape", "\x1b[31mred.txt", "''$'\\033''[31mred.txt'", "''$'\\033''[31mred.txt.csv'"},
    QuotingCase{"TabAndDel", "t\tx\x7f.txt", "'t'$'\\t''x'$'\\177''.txt'", "'t'$'\\t''x'$'\\177''.txt.csv'"},
    QuotingCase{"Blank", "my pins.txt", "'my pins.txt'", "'my pins.txt.csv'"},
    QuotingCase{"ShellCharacter", "a$b.txt", "'a$b.txt'", "'a$b.txt.csv'"},
    QuotingCase{"SingleQuote", "it's.txt", "\"it's.txt\"", "\"it's.txt.csv\""},
    QuotingCase{"SingleQuoteAndShellCharacter", "it's!.txt", "'it'\\''s!.txt'", "'it'\\''s!.txt.csv'"},
    QuotingCase{"SingleQuoteAndNewline", "'\n'", "''\\'''$'\\n'\\'''", "''\\'''$'\\n'\\''.csv'"},
    QuotingCase{"Utf8", "caf\xC3\xA9-\xE5\xBC\x95.txt", "caf\xC3\xA9-\xE5\xBC\x95.txt", "caf\xC3\xA9-\xE5\xBC\x95.txt.csv"},
    QuotingCase{"C1Control", "c1\xC2\x85.txt", "'c1'$'\\302\\205''.txt'", "'c1'$'\\302\\205''.txt.csv'"},
    QuotingCase{"NotUtf8", "raw\xFF.txt", "'raw'$'\\377''.txt'", "'raw'$'\\377''.txt.csv'"},
    QuotingCase{"LeadingHashAndTilde", "#1~.txt", "'#1~.txt'", "'#1~.txt.csv'"}),
    [](const auto& info) { return std::string(info.param.label); });

// Whatever happens to standard output, every FILE is converted; a failure to print
// makes the exit status 1. A reader that went away (a pipe into head) needs no
// message; a full device or a closed output does.
struct OutputCase {
    const char* label;
    StandardOutput output;
    std::string err;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.label; }

class ConverterOutputFails : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ConverterOutputFails, ConvertsEveryFileAndExitsOne)
{
    TempDir dir;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        writeFile(dir.file(name), kPinout);

    // With standard input closed too, the files opened take the places of both streams.
    const auto result = runProgram(kConverter, {"a.txt", "b.txt", "c.txt"},
        test::RunOptions{std::nullopt, dir.path(), GetParam().output, true});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, GetParam().err);
    // The lines meant for a closed output must not land in a CSV.
    for (const char* name : {"a.txt.csv", "b.txt.csv", "c.txt.csv"})
        EXPECT_EQ(readFile(dir.file(name)), kCsv) << name;
}

INSTANTIATE_TEST_SUITE_P(StandardOutput, ConverterOutputFails, ::testing::Values(
    OutputCase{"BrokenPipe", StandardOutput::BrokenPipe, ""},
    OutputCase{"FullDevice", StandardOutput::FullDevice, "kelvane-convert: write error: no space left on device\n"},
    OutputCase{"Closed", StandardOutput::Closed, "kelvane-convert: write error: bad file descriptor\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ConverterOutput, HelpThatCannotBePrintedFails)
{
    const auto result = runProgram(kConverter, {"--help"}, test::RunOptions{{}, {}, StandardOutput::FullDevice});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "kelvane-convert: write error: no space left on device\n");
}

// A file error names the full path quoted, where the input's full path, the start
// of the CSV's, must not be quoted a second time inside it.
struct FullPathCase {
    const char* label;
    std::string name;
    std::string shown;
    std::string csvInDir;  // the CSV's full path after the folder's, quoted from the folder on
};

void PrintTo(const FullPathCase& c, std::ostream* os) { *os << c.label; }

class ConverterQuotesFullPaths : public ::testing::TestWithParam<FullPathCase> {};

TEST_P(ConverterQuotesFullPaths, InTheError)
{
    const FullPathCase& c = GetParam();
    TempDir dir;
    // Its CSV fills the converter's write buffer, so the disk fills while rows are written.
    const std::string big = test::pinoutWithRows(static_cast<int>(TextLineWriter::kBufferSize / 8));
    writeFile(dir.file(c.name), big);

    const auto result = runProgram(kConverter, {c.name}, test::RunOptions{6000, dir.path()});

    const std::string diskFull = "Disk full while accessing '" + dir.path() + "/" + c.csvInDir + ".";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "kelvane-convert: " + c.shown + ": " + diskFull + " (file too large)\n");
}

INSTANTIATE_TEST_SUITE_P(Names, ConverterQuotesFullPaths, ::testing::Values(
    FullPathCase{"Newline", "a\nb.txt", "'a'$'\\n''b.txt'", "a'$'\\n''b.txt.csv'"},
    FullPathCase{"Blank", "big b.txt", "'big b.txt'", "big b.txt.csv'"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kelvane
