#include "files/OutputBatch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "Files.h"
#include "TempDir.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

using test::TempDir;

struct Batch {
    explicit Batch(const std::string& folder, std::size_t maxFiles = 100, std::vector<FileIdentity> inputs = {})
        : batch(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), folder, std::move(inputs), maxFiles)
    {
        batch.makeCurrent();
    }
    OutputBatch batch;
};

bool write(const std::string& path, const std::string& text)
{
    TextLineWriter writer;
    if (!writer.Create(fromUtf8(path)))
        return false;
    writer.Write(std::string_view(text));
    writer.Close();
    return true;
}

TEST(OutputBatch, OutputsTakeTheirPlaceOnlyAtCommitAndNotAtAllWithoutOne)
{
    const TempDir dir;
    const std::string out = dir.file("out");
    ASSERT_EQ(::mkdir(out.c_str(), 0777), 0);
    test::writeFile(out + "/old.csv", "old\n");
    {
        Batch batch(out);
        ASSERT_TRUE(write(out + "/old.csv", "new\n"));
        ASSERT_TRUE(write(out + "/fresh.csv", "fresh\n"));
        EXPECT_EQ(test::readFile(out + "/old.csv"), "old\n");
        EXPECT_FALSE(test::fileExists(out + "/fresh.csv"));
        int error = 0;
        std::string failed;
        ASSERT_TRUE(batch.batch.commit(error, failed)) << failed;
        EXPECT_EQ(batch.batch.filesMade(), 2u);
    }
    EXPECT_EQ(test::readFile(out + "/old.csv"), "new\n");
    EXPECT_EQ(test::readFile(out + "/fresh.csv"), "fresh\n");
    {
        Batch batch(out);
        ASSERT_TRUE(write(out + "/old.csv", "lost\n"));
        ASSERT_TRUE(write(out + "/other.csv", "lost\n"));
    }
    EXPECT_EQ(test::readFile(out + "/old.csv"), "new\n");
    EXPECT_EQ(test::namesIn(out), (std::set<std::string>{"old.csv", "fresh.csv"}));
}

// The folder is moved away and a link to another put at its name after it was opened.
TEST(OutputBatch, OutputsGoToTheFolderOpenedNotWhereItsNameLeadsLater)
{
    const TempDir dir;
    const std::string out = dir.file("out");
    ASSERT_EQ(::mkdir(out.c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(dir.file("victim").c_str(), 0777), 0);
    test::writeFile(dir.file("victim/m.csv"), "someone else's\n");
    Batch batch(out);
    ASSERT_EQ(std::rename(out.c_str(), dir.file("moved").c_str()), 0);
    ASSERT_EQ(::symlink("victim", out.c_str()), 0);
    ASSERT_TRUE(write(out + "/m.csv", "ours\n"));
    int error = 0;
    std::string failed;
    ASSERT_TRUE(batch.batch.commit(error, failed)) << failed;
    EXPECT_EQ(test::readFile(dir.file("victim/m.csv")), "someone else's\n");
    EXPECT_EQ(test::namesIn(dir.file("victim")), (std::set<std::string>{"m.csv"}));
    EXPECT_EQ(test::readFile(dir.file("moved/m.csv")), "ours\n");
}

TEST(OutputBatch, AProtectedInputAndAFileTooManyAreRefused)
{
    const TempDir dir;
    test::writeFile(dir.file("input.zip"), "zip\n");
    struct stat status {};
    ASSERT_EQ(::stat(dir.file("input.zip").c_str(), &status), 0);
    Batch batch(dir.path(), 2,
        {FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)}});
    TextLineWriter writer;
    EXPECT_FALSE(writer.Create(fromUtf8(dir.file("input.zip"))));
    EXPECT_EQ(writer.refusal().kind(), OpenRefusal::Kind::InputArchive);
    EXPECT_TRUE(write(dir.file("a.csv"), "a\n"));
    EXPECT_TRUE(write(dir.file("b.csv"), "b\n"));
    EXPECT_FALSE(batch.batch.isFull());
    EXPECT_FALSE(writer.Create(fromUtf8(dir.file("c.csv"))));
    EXPECT_EQ(writer.refusal().kind(), OpenRefusal::Kind::TooManyOutputs);
    EXPECT_TRUE(batch.batch.isFull());
    // A target outside the batch's folder is none of its business.
    ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0777), 0);
    EXPECT_TRUE(write(dir.file("elsewhere/c.csv"), "c\n"));
    EXPECT_EQ(test::readFile(dir.file("elsewhere/c.csv")), "c\n");
    EXPECT_EQ(test::readFile(dir.file("input.zip")), "zip\n");
}

}  // namespace
}  // namespace kelvane
