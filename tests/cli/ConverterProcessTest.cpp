#include <gtest/gtest.h>

#include <set>

#include "ConverterFixture.h"
#include "Files.h"
#include "PackagePinout.h"
#include "RunProgram.h"
#include "TempDir.h"
#include "files/TextLineWriter.h"

// What only the program shows: its exit status, its standard output when that
// fails, and files too large for the process's file size limit.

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

struct ExitCase {
    const char* label;
    std::vector<std::string> args;
    int exitCode;
    std::string outStart;
    std::string err;
};

void PrintTo(const ExitCase& c, std::ostream* os)
{
    *os << c.label;
}

class ConverterExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ConverterExit, WithTheStatusOfTheCommand)
{
    TempDir dir;
    writeFile(dir.file("board.txt"), kPinout);
    const auto result = runProgram(kConverter, GetParam().args, std::nullopt, dir.path());
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_TRUE(result.out.starts_with(GetParam().outStart)) << result.out;
    EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ConverterExit,
    ::testing::Values(
        ExitCase{"Converted", {"board.txt"}, 0, "wrote board.txt.csv (tab layout, 2 pins, 2 groups)\n", ""},
        ExitCase{"NotConverted", {"missing.txt"}, 1, "",
            "kelvane-convert: missing.txt: " + kNotFound + " (missing.txt: no such file)\n"},
        ExitCase{"NoFile", {}, 2, "",
            "kelvane-convert: no pinout FILE given\nTry 'kelvane-convert --help' for more information.\n"},
        ExitCase{"Help", {"--help"}, 0, "Usage: kelvane-convert [OPTION]... FILE...\n", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// A disk that fills: the error names the CSV's full path, no part of that CSV is
// left, and the converter goes on with the next file.
TEST(Converter, ReportsAFullDiskAndGoesOn)
{
    TempDir dir;
    // Its CSV fills the converter's write buffer, so the disk fills while rows are written.
    const std::string big = test::pinoutWithRows(static_cast<int>(TextLineWriter::kBufferSize / 8));
    writeFile(dir.file("big.txt"), big);
    writeFile(dir.file("small.txt"), kPinout);

    const auto result = runProgram(kConverter, {"big.txt", "small.txt"}, 6000, dir.path());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "wrote small.txt.csv (tab layout, 2 pins, 2 groups)\n");
    const std::string diskFull = "Disk full while accessing " + dir.path() + "/big.txt.csv.";
    EXPECT_EQ(result.err, "kelvane-convert: big.txt: " + diskFull + " (file too large)\n");
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"big.txt", "small.txt", "small.txt.csv"}));
    EXPECT_EQ(readFile(dir.file("big.txt")), big);
}

// A file error names the full path quoted, where the input's full path, the start
// of the CSV's, must not be quoted a second time inside it.
struct FullPathCase {
    const char* label;
    std::string name;
    std::string shown;
    std::string csvInDir;  // the CSV's full path after the folder's, quoted from the folder on
};

void PrintTo(const FullPathCase& c, std::ostream* os)
{
    *os << c.label;
}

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

INSTANTIATE_TEST_SUITE_P(Names, ConverterQuotesFullPaths,
    ::testing::Values(FullPathCase{"Newline", "a\nb.txt", "'a'$'\\n''b.txt'", "a'$'\\n''b.txt.csv'"},
        FullPathCase{"Blank", "big b.txt", "'big b.txt'", "big b.txt.csv'"}),
    [](const auto& info) { return std::string(info.param.label); });

// The library is far larger than the CSV: a file size limit between the two fails
// the library's writing like a full disk, which names the library file.
TEST(KicadOption, ALibraryTheDiskCannotHoldIsAFailureOfThatFile)
{
    TempDir dir;
    writeFile(dir.file("big.txt"), test::packagePinout(2, 0));

    const auto result = runProgram(kConverter, {"--kicad", "big.txt"}, 12000, dir.path());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.starts_with("wrote big.txt.csv (tab layout,")) << result.out;
    EXPECT_EQ(result.out.find(".kicad_sym"), std::string::npos) << result.out;
    EXPECT_NE(
        result.err.find("kelvane-convert: big.txt: Disk full while accessing " + dir.file("big.txt.kicad_sym") + ". ("),
        std::string::npos)
        << result.err;
    EXPECT_FALSE(test::fileExists(dir.file("big.txt.kicad_sym")));
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"big.txt", "big.txt.csv"}));
}

// Whatever happens to standard output, every FILE is converted; a failure to print
// makes the exit status 1. A reader that went away (a pipe into head) needs no
// message; a full device or a closed output does.
struct OutputCase {
    const char* label;
    StandardOutput output;
    std::string err;
};

void PrintTo(const OutputCase& c, std::ostream* os)
{
    *os << c.label;
}

class ConverterOutputFails : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ConverterOutputFails, ConvertsEveryFileAndExitsOne)
{
    TempDir dir;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        writeFile(dir.file(name), kPinout);

    // With standard input closed too, the files opened take the places of both streams.
    const auto result = runProgram(
        kConverter, {"a.txt", "b.txt", "c.txt"}, test::RunOptions{std::nullopt, dir.path(), GetParam().output, true});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, GetParam().err);
    // The lines meant for a closed output must not land in a CSV.
    for (const char* name : {"a.txt.csv", "b.txt.csv", "c.txt.csv"})
        EXPECT_EQ(readFile(dir.file(name)), kCsv) << name;
}

INSTANTIATE_TEST_SUITE_P(StandardOutput, ConverterOutputFails,
    ::testing::Values(OutputCase{"BrokenPipe", StandardOutput::BrokenPipe, ""},
        OutputCase{"FullDevice", StandardOutput::FullDevice, "kelvane-convert: write error: no space left on device\n"},
        OutputCase{"Closed", StandardOutput::Closed, "kelvane-convert: write error: bad file descriptor\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ConverterOutput, HelpThatCannotBePrintedFails)
{
    const auto result = runProgram(kConverter, {"--help"}, test::RunOptions{{}, {}, StandardOutput::FullDevice});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "kelvane-convert: write error: no space left on device\n");
}

}  // namespace
}  // namespace kelvane
