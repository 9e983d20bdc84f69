#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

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
using test::TempDir;
using test::writeFile;

struct UsageCase {
    const char* label;
    std::vector<std::string> args;
    int exitCode;
    std::string outStart;
    std::string err;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.label; }

class ConverterUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(ConverterUsage, ExitsAndPrintsAsExpected)
{
    const auto result = runProgram(kConverter, GetParam().args);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_TRUE(result.out.starts_with(GetParam().outStart)) << result.out;
    EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Options, ConverterUsage, ::testing::Values(
    UsageCase{"NoFile", {}, 2, "", "kelvane-convert: no pinout FILE given\nTry 'kelvane-convert --help' for more information.\n"},
    UsageCase{"UnknownOption", {"--frobnicate", "x.txt"}, 2, "", "kelvane-convert: unrecognized option '--frobnicate'\nTry 'kelvane-convert --help' for more information.\n"},
    UsageCase{"UnknownOptionWithANewline", {"--a\nb"}, 2, "", "kelvane-convert: unrecognized option '--a'$'\\n''b'\nTry 'kelvane-convert --help' for more information.\n"},
    UsageCase{"Help", {"--help"}, 0, "Usage: kelvane-convert [OPTION]... FILE...\n", ""},
    UsageCase{"ShortHelp", {"-h"}, 0, "Usage: kelvane-convert [OPTION]... FILE...\n", ""},
    UsageCase{"Version", {"--version"}, 0, "kelvane-convert 0.1.0\n", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Converter, ConvertsAFileAndSaysWhereTheCsvWent)
{
    TempDir dir;
    writeFile(dir.file("board.txt"), kPinout);
    const auto result = runProgram(kConverter, {"board.txt"}, std::nullopt, dir.path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "wrote board.txt.csv (tab layout, 2 pins, 2 groups)\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readFile(dir.file("board.txt.csv")), kCsv);
}

TEST(Converter, GoesOnPastAFileThatIsNotFound)
{
    TempDir dir;
    writeFile(dir.file("a.txt"), kPinout);
    writeFile(dir.file("c.txt"), kPinout);
    const auto result = runProgram(kConverter, {"a.txt", "b.txt", "c.txt"}, std::nullopt, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "wrote a.txt.csv (tab layout, 2 pins, 2 groups)\nwrote c.txt.csv (tab layout, 2 pins, 2 groups)\n");
    EXPECT_EQ(result.err, "kelvane-convert: b.txt: " + kNotFound + " (b.txt: no such file)\n");
    EXPECT_EQ(readFile(dir.file("a.txt.csv")), kCsv);
    EXPECT_EQ(readFile(dir.file("c.txt.csv")), kCsv);
    EXPECT_FALSE(test::fileExists(dir.file("b.txt.csv")));
}

TEST(Converter, DoubleDashEndsOptions)
{
    TempDir dir;
    writeFile(dir.file("-pins.txt"), kPinout);
    const auto result = runProgram(kConverter, {"--", "-pins.txt"}, std::nullopt, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(dir.file("-pins.txt.csv")), kCsv);
}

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

TEST(Converter, RefusesAFolderAndAFifoAtOnce)
{
    TempDir dir;
    const std::string fifo = dir.file("pipe.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto result = runProgram(kConverter, {dir.path(), fifo});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "kelvane-convert: " + dir.path() + ": " + kNotFound + " (" + dir.path() + ": is a folder)\n"
        "kelvane-convert: " + fifo + ": " + kNotFound + " (" + fifo + ": not a regular file)\n");
}

// Each refusal of the file layer reaches the user as "not found", with the file
// and the cause: the input is never changed, and a CSV that was there is left as it was.
struct RefusalCase {
    const char* name;
    // Prepares the folder and returns the FILE argument.
    std::function<std::string(const TempDir&)> prepare;
    // The reason printed for FILE: the file concerned (FILE or FILE.csv) and the cause.
    std::string fileSuffix;
    std::string cause;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ConverterRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ConverterRefusals, ReportEachFileAndChangeNothing)
{
    TempDir dir;
    const std::string file = GetParam().prepare(dir);
    const auto contents = [&](const std::string& path) {
        const std::filesystem::path inDir = std::filesystem::path(dir.path()) / path;
        std::error_code error;
        return std::filesystem::symlink_status(inDir, error).type() == std::filesystem::file_type::regular
            ? readFile(inDir.string())
            : std::string("(no regular file)");
    };
    const std::string inputBefore = contents(file);
    const std::string csvBefore = contents(file + ".csv");

    const auto result = runProgram(kConverter, {file}, std::nullopt, dir.path());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    const std::string shown = file.empty() ? "''" : file;
    const std::string reason = file.empty() ? GetParam().cause : file + GetParam().fileSuffix + ": " + GetParam().cause;
    EXPECT_EQ(result.err, "kelvane-convert: " + shown + ": " + kNotFound + " (" + reason + ")\n");
    EXPECT_EQ(contents(file), inputBefore);
    EXPECT_EQ(contents(file + ".csv"), csvBefore);
}

std::string pinoutIn(const TempDir& dir, const std::string& name)
{
    writeFile(dir.file(name), kPinout);
    return dir.file(name);
}

// Holds an exclusive lock on a file for as long as the test runs, as another
// program holding it open would.
int holdLocked(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    ::flock(fd, LOCK_EX);
    return fd;
}

INSTANTIATE_TEST_SUITE_P(FileLayer, ConverterRefusals, ::testing::Values(
    RefusalCase{"EmptyPath", [](const TempDir&) { return std::string(); }, "", "empty path"},
    RefusalCase{"MissingFile", [](const TempDir& dir) { return dir.file("missing.txt"); }, "", "no such file"},
    RefusalCase{"Folder", [](const TempDir& dir) { return dir.path(); }, "", "is a folder"},
    RefusalCase{"PathOf260Characters", [](const TempDir&) { return "/" + std::string(259, 'a'); }, "", "path too long"},
    RefusalCase{"FullPathOf260Characters",
        [](const TempDir& dir) { return pinoutIn(dir, std::string(260 - dir.path().size() - 1, 'p')).substr(dir.path().size() + 1); },
        "", "path too long"},
    RefusalCase{"InputHeldByAnotherOpener",
        [](const TempDir& dir) { const auto path = pinoutIn(dir, "held.txt"); holdLocked(path); return path; },
        "", "in use by another program"},
    RefusalCase{"CsvIsReadOnly",
        [](const TempDir& dir) {
            const auto path = pinoutIn(dir, "ro.txt");
            writeFile(path + ".csv", "kept");
            ::chmod((path + ".csv").c_str(), 0444);
            return path;
        },
        ".csv", "read-only file"},
    RefusalCase{"CsvIsAFolder",
        [](const TempDir& dir) { const auto path = pinoutIn(dir, "f.txt"); ::mkdir((path + ".csv").c_str(), 0700); return path; },
        ".csv", "is a folder"},
    RefusalCase{"CsvHeldByAnotherOpener",
        [](const TempDir& dir) {
            const auto path = pinoutIn(dir, "h.txt");
            writeFile(path + ".csv", "kept");
            holdLocked(path + ".csv");
            return path;
        },
        ".csv", "in use by another program"},
    RefusalCase{"CsvPathOf260Characters",
        [](const TempDir& dir) { return pinoutIn(dir, std::string(256 - dir.path().size() - 1, 'q')); },
        ".csv", "path too long"}),
    [](const auto& info) { return std::string(info.param.name); });

// Links planted at FILE.csv, one aimed at a file outside the folder and one at a
// name still to be made: both refused, and nothing anywhere created or changed.
TEST(Converter, NeverWritesThroughALinkAtTheCsvPath)
{
    TempDir dir;
    TempDir elsewhere;
    writeFile(dir.file("a.txt"), kPinout);
    writeFile(dir.file("b.txt"), kPinout);
    writeFile(elsewhere.file("precious"), "precious\n");
    ASSERT_EQ(::symlink(elsewhere.file("precious").c_str(), dir.file("a.txt.csv").c_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.file("planted").c_str(), dir.file("b.txt.csv").c_str()), 0);

    const auto result = runProgram(kConverter, {"a.txt", "b.txt"}, std::nullopt, dir.path());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "kelvane-convert: a.txt: " + kNotFound + " (a.txt.csv: is a symbolic link)\n"
        "kelvane-convert: b.txt: " + kNotFound + " (b.txt.csv: is a symbolic link)\n");
    EXPECT_EQ(readFile(elsewhere.file("precious")), "precious\n");
    EXPECT_EQ(test::namesIn(elsewhere.path()), std::set<std::string>{"precious"});
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"a.txt", "a.txt.csv", "b.txt", "b.txt.csv"}));
    EXPECT_EQ(test::linkTarget(dir.file("a.txt.csv")), elsewhere.file("precious"));
    EXPECT_EQ(test::linkTarget(dir.file("b.txt.csv")), elsewhere.file("planted"));
}

// Reading a process's own memory from address 0 fails: a file that opens but
// can't be read. The CSV was created before the first line was read, and keeps
// nothing, since the failure came before the header.
TEST(Converter, InputThatCannotBeReadIsAnUnknownError)
{
    TempDir dir;
    ASSERT_EQ(::symlink("/proc/self/mem", dir.file("mem.txt").c_str()), 0);
    const auto result = runProgram(kConverter, {"mem.txt"}, std::nullopt, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "kelvane-convert: mem.txt: An unknown error occurred while accessing " + dir.path()
        + "/mem.txt. (input/output error)\n");
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"mem.txt"});
}

}  // namespace
}  // namespace kelvane
