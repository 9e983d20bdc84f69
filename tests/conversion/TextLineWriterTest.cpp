/*
 * Checks the bytes TextLineWriter stores: a UTF-16 character up to 0xFF becomes that one byte, a
 * byte string is stored as it is, and each call stops at its first NUL. Rows built in place with
 * reserve and commit mix in order with both kinds of Write, whether write-outs happen where the
 * buffer fills or on a background thread. A character above 0xFF raises DiskFull after storing
 * what came before it. Create empties an existing file and leaves every target it refuses as it
 * was.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/FileError.h"
#include "Files.h"
#include "TempDir.h"
#include "files/TextLineWriter.h"

namespace kelvane {
namespace {

using test::readFile;
using test::TempDir;
using test::widen;
using test::writeFile;

// Bytes 1 to 0xFF. NUL is left out because a write stops there.
std::string allBytesButNul()
{
    std::string bytes;
    for (int b = 1; b <= 0xFF; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

TEST(TextLineWriter, StoresEachCharacterAsItsByteAndNothingElse)
{
    TempDir dir;
    const std::string path = dir.file("out.csv");
    TextLineWriter writer;
    ASSERT_TRUE(writer.Create(widen(path)));
    writer.Write(u"Gate-A,A1,GND,Undefined,0,1\r\n");
    writer.Write(widen(allBytesButNul()));
    // An empty write must add nothing.
    writer.Write(u"");
    writer.Close();
    EXPECT_EQ(readFile(path), "Gate-A,A1,GND,Undefined,0,1\r\n" + allBytesButNul());
}

TEST(TextLineWriter, StoresBytesAsTheCharactersOfTheirCodes)
{
    TempDir dir;
    const std::string path = dir.file("out.csv");
    TextLineWriter writer;
    ASSERT_TRUE(writer.Create(widen(path)));
    writer.Write(std::string_view("Gate-A,A1,GND,Undefined,0,1\r\n"));
    writer.Write(std::string_view(allBytesButNul()));
    writer.Write(std::string_view());
    writer.Close();
    EXPECT_EQ(readFile(path), "Gate-A,A1,GND,Undefined,0,1\r\n" + allBytesButNul());
}

TEST(TextLineWriter, StopsAtTheFirstNul)
{
    TempDir dir;
    const std::string path = dir.file("out.csv");
    TextLineWriter writer;
    ASSERT_TRUE(writer.Create(widen(path)));
    // "ab\0cd" stores only "ab", and the next call stores again from its start, so the file reads
    // "abefghkl".
    writer.Write(std::u16string(u"ab\0cd", 5));
    writer.Write(u"ef");
    writer.Write(std::string_view("gh\0ij", 5));
    writer.Write(std::string_view("kl"));
    writer.Close();
    EXPECT_EQ(readFile(path), "abefghkl");
}

// Rows built in the buffer, written as text and written as bytes come out in the
// order they were stored, across write-outs; room for more than the buffer holds
// is refused without storing anything.
// Write-outs made where the buffer fills, or on a thread of their own.
class WriteOuts : public testing::TestWithParam<bool> {};

TEST_P(WriteOuts, TextBuiltInPlaceKeepsItsPlaceAmongWrites)
{
    TempDir dir;
    const std::string path = dir.file("rows.csv");
    std::string expected;
    TextLineWriter writer;
    ASSERT_TRUE(writer.Create(widen(path)));
    if (GetParam())
        writer.writeOutInBackground();
    // Asking for one byte more than the buffer holds returns null and must store nothing.
    EXPECT_EQ(writer.reserve(TextLineWriter::kBufferSize + 1), nullptr);
    // Runs until more than three buffers' worth is written, so several write-outs happen among the
    // rows.
    for (int i = 0; expected.size() <= 3 * TextLineWriter::kBufferSize; ++i) {
        const std::string row = "Gate-" + std::to_string(i) + ",P" + std::to_string(i * 7) + ",IO,Undefined,0,1\r\n";
        // Rotates through the three ways of storing a row, so each way follows each other way.
        switch (i % 3) {
        case 0: {
            // More room than the row takes; only what is committed is stored.
            char* room = writer.reserve(row.size() + 40);
            ASSERT_NE(room, nullptr);
            row.copy(room, row.size());
            // Only the row's bytes are committed; the 40 extra reserved bytes never reach the
            // file.
            writer.commit(row.size());
            break;
        }
        case 1:
            writer.Write(widen(row));
            break;
        default:
            writer.Write(std::string_view(row));
        }
        expected += row;
    }
    const std::string whole(TextLineWriter::kBufferSize, 'w');
    // A reservation of exactly the buffer's size must still succeed while earlier rows are
    // pending.
    char* room = writer.reserve(whole.size());
    ASSERT_NE(room, nullptr);
    whole.copy(room, whole.size());
    writer.commit(whole.size());
    expected += whole;
    writer.Write(u"end");
    writer.Close();
    EXPECT_EQ(readFile(path), expected + "end");
}

TEST_P(WriteOuts, KeepEveryByteInOrder)
{
    TempDir dir;
    const std::string path = dir.file("big.csv");
    std::string expected;
    TextLineWriter writer;
    ASSERT_TRUE(writer.Create(widen(path)));
    if (GetParam())
        writer.writeOutInBackground();
    for (int i = 0; expected.size() <= 3 * TextLineWriter::kBufferSize; ++i) {
        const std::string row = "row " + std::to_string(i) + "\r\n";
        writer.Write(widen(row));
        expected += row;
    }
    writer.Close();
    EXPECT_EQ(readFile(path), expected);
}

// A true parameter turns on background write-outs; the lambda names the two instances.
INSTANTIATE_TEST_SUITE_P(TextLineWriter, WriteOuts, testing::Bool(),
    [](const auto& info) { return info.param ? std::string("InBackground") : std::string("WhereTheBufferFills"); });

TEST(TextLineWriter, CharacterAboveFfStoresWhatCameBeforeAndRaisesDiskFull)
{
    TempDir dir;
    const std::string path = dir.file("out.csv");
    TextLineWriter writer;
    ASSERT_TRUE(writer.Create(widen(path)));
    try {
        // U+FF80 does not fit in one byte, so the write stops after "Gate-".
        writer.Write(u"Gate-\uFF80,A1");
        FAIL() << "Write did not raise";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), FileError::DiskFull);
        EXPECT_EQ(error.message(), u"Disk full while accessing " + widen(path) + u".");
        EXPECT_EQ(error.reason(), u"") << "no system call failed";
    }
    // Close after the error still writes out the stored "Gate-".
    writer.Close();
    EXPECT_EQ(readFile(path), "Gate-");
}

TEST(TextLineWriter, CreateEmptiesAnExistingFile)
{
    TempDir dir;
    const std::string path = dir.file("out.csv");
    writeFile(path, "old contents that must go");
    TextLineWriter writer;
    ASSERT_TRUE(writer.Create(widen(path)));
    writer.Write(u"new");
    writer.Close();
    EXPECT_EQ(readFile(path), "new");
}

// Each target is refused for a different reason: a read-only file, a file flocked by another
// descriptor, a folder, a path under a missing folder, and an empty path. None may be created,
// emptied or changed.
TEST(TextLineWriter, RefusedTargetsAreLeftAsTheyWere)
{
    TempDir dir;
    const std::string readOnly = dir.file("read-only.csv");
    writeFile(readOnly, "keep me");
    ::chmod(readOnly.c_str(), 0444);
    const std::string held = dir.file("held.csv");
    writeFile(held, "keep me too");
    const int holder = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    ::mkdir(dir.file("folder.csv").c_str(), 0700);

    TextLineWriter writer;
    EXPECT_FALSE(writer.Create(widen(readOnly)));
    EXPECT_FALSE(writer.Create(widen(held)));
    EXPECT_FALSE(writer.Create(widen(dir.file("folder.csv"))));
    EXPECT_FALSE(writer.Create(widen(dir.file("no-such-folder/out.csv"))));
    EXPECT_FALSE(writer.Create(u""));
    EXPECT_FALSE(writer.isOpen());
    ::close(holder);

    EXPECT_EQ(readFile(readOnly), "keep me");
    EXPECT_EQ(readFile(held), "keep me too");
    // Create must not make a missing parent folder.
    EXPECT_FALSE(test::fileExists(dir.file("no-such-folder")));
}

TEST(TextLineWriter, CloseWhenNotOpenDoesNothing)
{
    TextLineWriter writer;
    EXPECT_NO_THROW(writer.Close());
    EXPECT_NO_THROW(writer.Close());
}

}  // namespace
}  // namespace kelvane
