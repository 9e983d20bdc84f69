#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "ChildProcess.h"
#include "Files.h"
#include "TempDir.h"
#include "files/TextLineReader.h"
#include "files/TextLineWriter.h"

namespace kelvane {
namespace {

using test::narrow;
using test::TempDir;
using test::widen;
using test::writeFile;

// A path to open, and a descriptor that holds a lock on it meanwhile, if any.
struct Target {
    std::string path;
    int holder = -1;
};

struct RefusalCase {
    const char* name;
    bool writer;
    std::function<Target(const TempDir&)> prepare;
    std::string reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// The refusal text of Open (reader) or Create (writer), or "opened".
std::string refusalOf(bool writer, const std::string& path)
{
    if (writer) {
        TextLineWriter file;
        return file.Create(widen(path)) ? "opened" : narrow(file.refusal().text());
    }
    TextLineReader file;
    return file.Open(widen(path)) ? "opened" : narrow(file.refusal().text());
}

class OpenRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(OpenRefusals, SayWhy)
{
    TempDir dir;
    const Target target = GetParam().prepare(dir);
    EXPECT_EQ(refusalOf(GetParam().writer, target.path), GetParam().reason);
    if (target.holder >= 0)
        ::close(target.holder);
}

Target file(const TempDir& dir, const std::string& name, mode_t mode = 0644)
{
    writeFile(dir.file(name), "kept\n");
    ::chmod(dir.file(name).c_str(), mode);
    return {dir.file(name)};
}

Target held(const TempDir& dir)
{
    Target target = file(dir, "held.txt");
    target.holder = ::open(target.path.c_str(), O_RDONLY);
    ::flock(target.holder, LOCK_EX | LOCK_NB);
    return target;
}

Target fifo(const TempDir& dir)
{
    ::mkfifo(dir.file("fifo").c_str(), 0600);
    return {dir.file("fifo")};
}

Target link(const TempDir& dir, const std::string& to)
{
    ::symlink(to.c_str(), dir.file("link").c_str());
    return {dir.file("link")};
}

// A short path through a linked folder whose real name makes the full path 260 long.
Target longRealFolder(const TempDir& dir)
{
    const std::string real = dir.file(std::string(260 - dir.path().size() - 1 - 2, 'r'));
    ::mkdir(real.c_str(), 0700);
    writeFile(real + "/x", "kept\n");
    ::symlink(real.c_str(), dir.file("l").c_str());
    return {dir.file("l/x")};
}

const auto kReaderCases = ::testing::Values(
    RefusalCase{"EmptyPath", false, [](const TempDir&) { return Target{}; }, "empty path"},
    RefusalCase{"Missing", false, [](const TempDir& dir) { return Target{dir.file("missing.txt")}; }, "no such file"},
    RefusalCase{"Folder", false, [](const TempDir& dir) { return Target{dir.path()}; }, "is a folder"},
    RefusalCase{"Fifo", false, fifo, "not a regular file"},
    RefusalCase{"Device", false, [](const TempDir&) { return Target{"/dev/null"}; }, "not a regular file"},
    RefusalCase{"Held", false, held, "in use by another program"},
    RefusalCase{
        "PathOf260", false, [](const TempDir&) { return Target{"/" + std::string(259, 'a')}; }, "path too long"},
    RefusalCase{"FullPathOf260", false, longRealFolder, "path too long"},
    RefusalCase{
        "Nul", false, [](const TempDir& dir) { return Target{dir.file(std::string("a\0b", 3))}; }, "invalid name"},
    RefusalCase{
        "FileOnTheWay", false, [](const TempDir& dir) { return Target{file(dir, "f").path + "/x"}; }, "no such folder"},
    RefusalCase{
        "LinkLoop", false, [](const TempDir& dir) { return link(dir, "link"); }, "too many levels of symbolic links"});

const auto kWriterCases = ::testing::Values(
    RefusalCase{"EmptyPath", true, [](const TempDir&) { return Target{}; }, "empty path"},
    RefusalCase{"ReadOnly", true, [](const TempDir& dir) { return file(dir, "ro.csv", 0444); }, "read-only file"},
    RefusalCase{"Folder", true, [](const TempDir& dir) { return Target{dir.path()}; }, "is a folder"},
    RefusalCase{
        "MissingFolder", true, [](const TempDir& dir) { return Target{dir.file("none/x.csv")}; }, "no such folder"},
    RefusalCase{"Fifo", true, fifo, "not a regular file"}, RefusalCase{"Held", true, held, "in use by another program"},
    RefusalCase{"PathOf260", true, [](const TempDir&) { return Target{"/" + std::string(259, 'a')}; }, "path too long"},
    RefusalCase{
        "LinkToAFile", true, [](const TempDir& dir) { return link(dir, file(dir, "f").path); }, "is a symbolic link"},
    RefusalCase{
        "DanglingLink", true, [](const TempDir& dir) { return link(dir, dir.file("none")); }, "is a symbolic link"},
    RefusalCase{"LinkToAFolder", true, [](const TempDir& dir) { return link(dir, dir.path()); }, "is a symbolic link"});

INSTANTIATE_TEST_SUITE_P(
    Reader, OpenRefusals, kReaderCases, [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(
    Writer, OpenRefusals, kWriterCases, [](const auto& info) { return std::string(info.param.name); });

// Permissions bind only an unprivileged user; as root the checks run as nobody.
TEST(OpenRefusal, NoPermissionIsSaidAsSuch)
{
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string unreadable = file(dir, "secret.txt", 0000).path;
    const std::string othersFile = file(dir, "theirs.csv", 0644).path;
    const std::string closedFolder = dir.file("closed");
    ::mkdir(closedFolder.c_str(), 0555);
    const bool root = ::geteuid() == 0;

    const auto result = test::runInChild([&] {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return std::string("could not drop privileges");
        std::string reasons = refusalOf(false, unreadable) + "|" + refusalOf(true, closedFolder + "/new.csv");
        if (root)
            reasons += "|" + refusalOf(true, othersFile);
        return reasons;
    });

    EXPECT_EQ(result.output,
        root ? "permission denied|permission denied|permission denied" : "permission denied|permission denied");
    EXPECT_EQ(test::readFile(othersFile), "kept\n");
    EXPECT_FALSE(test::fileExists(closedFolder + "/new.csv"));
}

// A file that Create makes is the writer's own, whatever the umask gives it.
TEST(OpenRefusal, NewFileIsNeverRefusedAsReadOnly)
{
    TempDir dir;
    const std::string path = dir.file("new.csv");
    const auto result = test::runInChild([&] {
        ::umask(0222);
        TextLineWriter writer;
        if (!writer.Create(widen(path)))
            return narrow(writer.refusal().text());
        writer.Write(u"row\r\n");
        writer.Close();
        return std::string("written");
    });
    EXPECT_EQ(result.output, "written");
    EXPECT_EQ(test::readFile(path), "row\r\n");
}

TEST(OpenRefusal, CurrentFolderThatIsGoneIsSaidAsSuch)
{
    TempDir dir;
    const std::string gone = dir.file("gone");
    ::mkdir(gone.c_str(), 0700);
    const auto result = test::runInChild([&] {
        if (::chdir(gone.c_str()) != 0 || ::rmdir(gone.c_str()) != 0)
            return std::string("could not remove the current folder");
        return refusalOf(false, "x.txt") + "|" + refusalOf(true, "x.txt.csv");
    });
    EXPECT_EQ(result.output, "current folder unavailable|current folder unavailable");
}

TEST(OpenRefusal, ClearedByTheNextOpenThatSucceeds)
{
    TempDir dir;
    const std::string path = file(dir, "pins.txt").path;
    TextLineReader reader;
    ASSERT_FALSE(reader.Open(widen(dir.file("missing.txt"))));
    EXPECT_EQ(reader.refusal().kind(), OpenRefusal::Kind::NoSuchFile);
    ASSERT_TRUE(reader.Open(widen(path)));
    EXPECT_EQ(reader.refusal().kind(), OpenRefusal::Kind::None);
    reader.Close();

    TextLineWriter writer;
    ASSERT_FALSE(writer.Create(widen(dir.file("none/x.csv"))));
    EXPECT_EQ(writer.refusal().kind(), OpenRefusal::Kind::NoSuchFolder);
    ASSERT_TRUE(writer.Create(widen(path + ".csv")));
    EXPECT_EQ(writer.refusal().text(), u"");
}

TEST(OpenRefusal, ReasonNamesThePathAsGiven)
{
    EXPECT_EQ(refusalReason(u"board.txt.csv", OpenRefusal::Kind::ReadOnlyFile), u"board.txt.csv: read-only file");
    EXPECT_EQ(refusalReason(u"", OpenRefusal::Kind::EmptyPath), u"empty path");
}

}  // namespace
}  // namespace kelvane
