/*
 * Tests the kelvane-convert command run in-process: how it handles options, how it converts each
 * FILE, and how it reports problems. Usage mistakes exit 2, while help and version exit 0. Each
 * FILE is converted to a CSV beside it, named by appending ".csv". A FILE that can't be converted
 * makes the status 1, but the FILEs after it are still converted. The tests compare whole message
 * strings, so any change to wording, quoting or counts shows up here.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "ConverterCommand.h"
#include "ConverterFixture.h"
#include "ConverterInProcess.h"
#include "Files.h"
#include "TempDir.h"
#include "files/ReleaseFailureReporter.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

using test::kCsv;
using test::kNotFound;
using test::kPinout;
using test::readFile;
using test::runConverterInProcess;
using test::TempDir;
using test::writeFile;

// One command line with its expected exit status, the start of its standard output and the whole
// of its error output; the label names the test instance.
struct UsageCase {
    const char* label;
    std::vector<std::string> args;
    int exitCode;
    // Checked only as a prefix, so the help text can grow without breaking a case; an empty prefix
    // matches any output.
    std::string outStart;
    std::string err;
};

// Lets gtest show only the label on failure instead of dumping the argument vector.
void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.label;
}

class ConverterUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(ConverterUsage, ExitsAndPrintsAsExpected)
{
    const auto result = runConverterInProcess(GetParam().args);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_TRUE(result.out.starts_with(GetParam().outStart)) << result.out;
    EXPECT_EQ(result.err, GetParam().err);
}

// The option named in an error is quoted like a file name, so the newline in "--a\nb" shows as
// $'\n' and the message stays on one line.
INSTANTIATE_TEST_SUITE_P(Options, ConverterUsage,
    ::testing::Values(
        UsageCase{"NoFile", {}, 2, "",
            "kelvane-convert: no pinout FILE given\nTry 'kelvane-convert --help' for more information.\n"},
        UsageCase{"OptionsButNoFile", {"--check", "--kicad"}, 2, "",
            "kelvane-convert: no pinout FILE given\nTry 'kelvane-convert --help' for more information.\n"},
        UsageCase{"UnknownOption", {"--frobnicate", "x.txt"}, 2, "",
            "kelvane-convert: unrecognized option '--frobnicate'\nTry 'kelvane-convert --help' for more "
            "information.\n"},
        UsageCase{"UnknownOptionWithANewline", {"--a\nb"}, 2, "",
            "kelvane-convert: unrecognized option '--a'$'\\n''b'\nTry 'kelvane-convert --help' for more "
            "information.\n"},
        UsageCase{"Help", {"--help"}, 0, "Usage: kelvane-convert [OPTION]... FILE...\n", ""},
        UsageCase{"ShortHelp", {"-h"}, 0, "Usage: kelvane-convert [OPTION]... FILE...\n", ""},
        UsageCase{"Version", {"--version"}, 0, "kelvane-convert 0.1.0\n", ""},
        UsageCase{"ShortVersion", {"-V"}, 0, "kelvane-convert 0.1.0\n", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Converter, ConvertsAFileAndSaysWhereTheCsvWent)
{
    TempDir dir;
    writeFile(dir.file("board.txt"), kPinout);
    const auto result = runConverterInProcess({"board.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 0);
    // The CSV's name is the input's with ".csv" appended, and the 2 pins and 2 groups are counted
    // from kPinout.
    EXPECT_EQ(result.out, "wrote board.txt.csv (tab layout, 2 pins, 2 groups)\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readFile(dir.file("board.txt.csv")), kCsv);
}

TEST(Converter, GoesOnPastAFileThatIsNotFound)
{
    TempDir dir;
    writeFile(dir.file("a.txt"), kPinout);
    writeFile(dir.file("c.txt"), kPinout);
    const auto result = runConverterInProcess({"a.txt", "b.txt", "c.txt"}, dir.path());
    // The one missing FILE makes the status 1 even though the other two were converted.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(
        result.out, "wrote a.txt.csv (tab layout, 2 pins, 2 groups)\nwrote c.txt.csv (tab layout, 2 pins, 2 groups)\n");
    // The error names the input, then kNotFound, then in parentheses the name and reason of the
    // underlying failure.
    EXPECT_EQ(result.err, "kelvane-convert: b.txt: " + kNotFound + " (b.txt: no such file)\n");
    EXPECT_EQ(readFile(dir.file("a.txt.csv")), kCsv);
    EXPECT_EQ(readFile(dir.file("c.txt.csv")), kCsv);
    EXPECT_FALSE(test::fileExists(dir.file("b.txt.csv")));
}

// Every argument after "--" is a FILE, an option's name too.
TEST(Converter, DoubleDashEndsOptions)
{
    TempDir dir;
    writeFile(dir.file("-pins.txt"), kPinout);
    writeFile(dir.file("--help"), kPinout);
    // "-pins.txt" starts with a dash and "--help" is an option's name, so both would be read as
    // options without the "--".
    const auto result = runConverterInProcess({"--", "-pins.txt", "--help"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
        "wrote -pins.txt.csv (tab layout, 2 pins, 2 groups)\nwrote --help.csv (tab layout, 2 pins, 2 groups)\n");
    EXPECT_EQ(readFile(dir.file("-pins.txt.csv")), kCsv);
    EXPECT_EQ(readFile(dir.file("--help.csv")), kCsv);
}

// While it runs, a failure to close a file on release is printed to its own
// error stream; after it, the caller's reporter is back, and nothing is left
// pointing at the streams it was given.
TEST(Converter, GivesTheReleaseFailureReporterBack)
{
    TempDir dir;
    writeFile(dir.file("board.txt"), kPinout);
    std::string reported;
    // The previous reporter is kept so that it can be put back.
    const ReleaseFailureReporter previous =
        setReleaseFailureReporter([&](const std::u16string& text) { reported += toUtf8(text); });

    const auto result = runConverterInProcess({"board.txt"}, dir.path());
    reportReleaseFailure("Writer.cpp", 7, u"Disk full while accessing x.");
    // It is restored before the checks, because the lambda holds a reference to the local
    // "reported" and must not stay installed after this test.
    setReleaseFailureReporter(previous);

    EXPECT_EQ(result.exitCode, 0);
    // The reporter receives a header line naming the file and line, then the text given.
    EXPECT_EQ(reported, "Exception thrown in destructor (Writer.cpp:7)\nDisk full while accessing x.");
}

// A caller's stream that keeps what is printed until it is flushed: runConverter
// must flush it and tell of a failure, or the loss goes unnoticed.
struct UnprintableCase {
    const char* label;
    std::vector<std::string> args;  // FILE stands for a pinout file's path
    // Whether a CSV is expected to be written even though printing fails.
    bool converts;
};

void PrintTo(const UnprintableCase& c, std::ostream* os)
{
    *os << c.label;
}

class ConverterOutputThatCannotBePrinted : public ::testing::TestWithParam<UnprintableCase> {};

TEST_P(ConverterOutputThatCannotBePrinted, FailsAndSaysWhy)
{
    TempDir dir;
    writeFile(dir.file("board.txt"), kPinout);
    // Opening /dev/full succeeds, but every write to it fails with "no space left on device"; this
    // only exists on systems that provide that device.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    // Error output goes to a temporary file so that it can be rewound and read back.
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    std::vector<std::string> args = GetParam().args;
    // runConverter is called without a working directory, so "FILE" becomes the pinout's full
    // path.
    for (std::string& arg : args)
        arg = arg == "FILE" ? dir.file("board.txt") : arg;

    const int status = cli::runConverter(args, full, err);

    std::fclose(full);
    std::rewind(err);
    std::string errText(4096, '\0');
    // Reads at most 4096 bytes, then the resize trims the string to the bytes actually read.
    errText.resize(std::fread(errText.data(), 1, errText.size(), err));
    std::fclose(err);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errText, "kelvane-convert: write error: no space left on device\n");
    // In the conversion case the CSV is still written, even though the "wrote" line could not be
    // printed.
    if (GetParam().converts) {
        EXPECT_EQ(readFile(dir.file("board.txt.csv")), kCsv);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, ConverterOutputThatCannotBePrinted,
    ::testing::Values(UnprintableCase{"Help", {"--help"}, false}, UnprintableCase{"Conversion", {"FILE"}, true}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kelvane
