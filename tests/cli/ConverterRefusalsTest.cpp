#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "ConverterFixture.h"
#include "ConverterInProcess.h"
#include "Files.h"
#include "TempDir.h"

namespace kelvane {
namespace {

using test::kNotFound;
using test::kPinout;
using test::readFile;
using test::runConverterInProcess;
using test::TempDir;
using test::writeFile;

TEST(Converter, RefusesAFolderAndAFifoAtOnce)
{
    TempDir dir;
    const std::string fifo = dir.file("pipe.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto result = runConverterInProcess({dir.path(), fifo});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
        "kelvane-convert: " + dir.path() + ": " + kNotFound + " (" + dir.path()
            + ": is a folder)\n"
              "kelvane-convert: "
            + fifo + ": " + kNotFound + " (" + fifo + ": not a regular file)\n");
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

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// The files held locked by the case being run, as another program would hold them.
std::vector<int> heldLocked;

class ConverterRefusals : public ::testing::TestWithParam<RefusalCase> {
protected:
    void TearDown() override
    {
        for (const int fd : heldLocked)
            ::close(fd);
        heldLocked.clear();
    }
};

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

    const auto result = runConverterInProcess({file}, dir.path());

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

// An exclusive lock on its own open of the file, which the converter's open can't share.
void holdLocked(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ::flock(fd, LOCK_EX);
    heldLocked.push_back(fd);
}

INSTANTIATE_TEST_SUITE_P(FileLayer, ConverterRefusals,
    ::testing::Values(RefusalCase{"EmptyPath", [](const TempDir&) { return std::string(); }, "", "empty path"},
        RefusalCase{"MissingFile", [](const TempDir& dir) { return dir.file("missing.txt"); }, "", "no such file"},
        RefusalCase{"Folder", [](const TempDir& dir) { return dir.path(); }, "", "is a folder"},
        RefusalCase{
            "PathOf260Characters", [](const TempDir&) { return "/" + std::string(259, 'a'); }, "", "path too long"},
        RefusalCase{"FullPathOf260Characters",
            [](const TempDir& dir) {
                return pinoutIn(dir, std::string(260 - dir.path().size() - 1, 'p')).substr(dir.path().size() + 1);
            },
            "", "path too long"},
        RefusalCase{"InputHeldByAnotherOpener",
            [](const TempDir& dir) {
                const auto path = pinoutIn(dir, "held.txt");
                holdLocked(path);
                return path;
            },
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
            [](const TempDir& dir) {
                const auto path = pinoutIn(dir, "f.txt");
                ::mkdir((path + ".csv").c_str(), 0700);
                return path;
            },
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
            [](const TempDir& dir) { return pinoutIn(dir, std::string(256 - dir.path().size() - 1, 'q')); }, ".csv",
            "path too long"}),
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

    const auto result = runConverterInProcess({"a.txt", "b.txt"}, dir.path());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
        "kelvane-convert: a.txt: " + kNotFound
            + " (a.txt.csv: is a symbolic link)\n"
              "kelvane-convert: b.txt: "
            + kNotFound + " (b.txt.csv: is a symbolic link)\n");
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
    const auto result = runConverterInProcess({"mem.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
        "kelvane-convert: mem.txt: An unknown error occurred while accessing " + dir.path()
            + "/mem.txt. (input/output error)\n");
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"mem.txt"});
}

}  // namespace
}  // namespace kelvane
