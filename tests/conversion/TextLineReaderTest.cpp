/*
 * Checks that TextLineReader cuts a file's bytes into lines by fixed rules: LF or CR LF ends a
 * line, any other CR stays in it, byte 0x1A ends the data, a NUL ends the line's text and drops
 * the rest of its 128-character chunk, and bytes from 0x80 up pass through unchanged. readAll
 * collects every ReadLine result. Each table case must come out the same whether the lines are
 * taken as UTF-16 text, as the reader's byte views, or through PlacedLines over a LineLookahead.
 * The other tests cover staying at end of data, what Open refuses, repeated Close, and the
 * FileError a failed read raises.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "files/FileError.h"
#include "Files.h"
#include "TempDir.h"
#include "bytes/PaddedString.h"
#include "files/TextLineReader.h"
#include "layouts/LineLookahead.h"
#include "layouts/PlacedLines.h"

namespace kelvane {
namespace {

using test::TempDir;
using test::widen;
using test::writeFile;

// One ReadLine outcome: the returned flag and the line, narrowed to bytes when taken as text; the
// defaulted == lets EXPECT_EQ compare whole lists.
struct Read {
    bool result;
    std::string line;
    bool operator==(const Read&) const = default;
};

// Lets gtest print a Read in a failure message, with the line quoted and escaped by PrintToString.
void PrintTo(const Read& read, std::ostream* os)
{
    *os << (read.result ? "true" : "false") << " \"" << ::testing::PrintToString(read.line) << "\"";
}

// How the lines are taken: as text, as the reader's bytes, or as bytes the way
// the conversion takes them, mostly from the reader's place (PlacedLines).
enum class Taking { Text, Bytes, FromPlace };

// Every ReadLine call until end of data: the calls that return false with an
// empty line once and for all are left off the list.
std::vector<Read> readAll(const std::string& path, Taking taking = Taking::Text)
{
    TextLineReader reader;
    EXPECT_TRUE(reader.Open(widen(path)));
    std::vector<Read> reads;
    // Both line holders start as "stale", so a call that leaves its output untouched shows up as a
    // wrong line.
    std::u16string line = u"stale";
    const PaddedString stale("stale");
    PaddedView bytes = stale.view();
    // The lookahead and PlacedLines wrap the same reader and are built for every taking, but
    // placed.next is called only for FromPlace.
    LineLookahead lookahead(reader);
    PlacedLines placed(lookahead);
    const auto take = [&] {
        if (taking == Taking::Text)
            return reader.ReadLine(line);
        return taking == Taking::FromPlace ? placed.next(bytes) : reader.ReadLine(bytes);
    };
    // A false, empty read can come in the middle of a file, as a line led by NUL gives one, so
    // only three in a row count as the end. The cap of 10000 reads stops a reader that never gets
    // there.
    for (int quiet = 0; quiet < 3 && reads.size() < 10000;) {
        const bool result = take();
        reads.push_back({result, taking == Taking::Text ? test::narrow(line) : std::string(bytes)});
        // Any read that is true or carries text resets the count.
        quiet = (!result && reads.back().line.empty()) ? quiet + 1 : 0;
    }
    // Drops the three closing reads. For "ab\n" the list is {true,"ab"} followed by three
    // {false,""}, and it becomes {true,"ab"}.
    reads.resize(reads.size() - 3);
    return reads;
}

// name doubles as the test's name through the lambda given to INSTANTIATE_TEST_SUITE_P.
struct ReaderCase {
    const char* name;
    std::string bytes;
    std::vector<Read> expected;
};

void PrintTo(const ReaderCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string repeat(std::size_t count, char c = 'x')
{
    return std::string(count, c);
}

// Cycles through the alphabet so that slices of a long line can be told apart; index 128 gives 'y'
// because 128 % 26 is 24.
std::string letters(std::size_t length)
{
    std::string line;
    for (std::size_t i = 0; i < length; ++i)
        line.push_back(static_cast<char>('a' + i % 26));
    return line;
}

// nulIndex must be below length; the result is letters(length) with that one byte set to NUL.
std::string withNulAt(std::size_t length, std::size_t nulIndex)
{
    std::string line = letters(length);
    line[nulIndex] = '\0';
    return line;
}

// The 128 bytes 0x80 to 0xFF, in order.
std::string allHighBytes()
{
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

// 200 letters with a NUL at index 10. The first line is the ten letters before the NUL, and the
// next line starts at index 128, where the chunk ends.
const std::string kNulLine = withNulAt(200, 10);
constexpr std::size_t kBuffer = TextLineReader::kBufferSize;
// A line that outgrows the read buffer, with a NUL past the first buffer's worth.
const std::string kLongNulLine = withNulAt(2 * kBuffer + 300, kBuffer + 5);

class TextLineReaderBytes : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(TextLineReaderBytes, DeliversTheExpectedLines)
{
    TempDir dir;
    const std::string path = dir.file("input.txt");
    writeFile(path, GetParam().bytes);
    EXPECT_EQ(readAll(path), GetParam().expected);
    EXPECT_EQ(readAll(path, Taking::Bytes), GetParam().expected) << "as bytes";
    EXPECT_EQ(readAll(path, Taking::FromPlace), GetParam().expected) << "from the reader's place";
}

// In CrCrLf only the CR right before the LF is removed, which leaves "a\r". In
// NulAsLastCharacterOfChunk the NUL at 127 ends the first line, and indexes 128 and 129 give "yz".
// In NulChunkFullBeforeLf the chunk ends exactly at the LF, which then ends an empty line of its
// own. In CrLastInFillThenText a CR that is the first fill's last byte is kept, because the next
// fill starts with text and not with LF.
INSTANTIATE_TEST_SUITE_P(LineRules, TextLineReaderBytes,
    ::testing::Values(ReaderCase{"EmptyFile", "", {}},
        ReaderCase{"StartsWithEndOfText",
            "\x1a"
            "ab\ncd\n",
            {}},
        ReaderCase{"LastLineWithoutLf", "ab\ncd", {{true, "ab"}, {true, "cd"}}},
        ReaderCase{"CrLf", "ab\r\n", {{true, "ab"}}}, ReaderCase{"Lf", "ab\n", {{true, "ab"}}},
        ReaderCase{"CrAtEndOfFile", "ab\r", {{true, "ab\r"}}}, ReaderCase{"CrInsideLine", "a\rb\n", {{true, "a\rb"}}},
        ReaderCase{"CrCrLf", "a\r\r\nb", {{true, "a\r"}, {true, "b"}}},
        ReaderCase{"EmptyLinesReadTrue", "\n\r\nab\n", {{true, ""}, {true, ""}, {true, "ab"}}},
        ReaderCase{"EndOfTextEndsData",
            std::string("ab\x1a"
                        "cd\nef\n"),
            {{true, "ab"}}},
        ReaderCase{"NulEndsLineText", std::string("ab\0cd\nef\n", 9), {{true, "ab"}, {true, "ef"}}},
        ReaderCase{"LineStartingWithNul", std::string("\0ab\ncd\n", 7), {{false, ""}, {true, "cd"}}},
        ReaderCase{"NulInFirstChunkOfLongLine", kNulLine + "\n",
            {{true, kNulLine.substr(0, 10)}, {true, kNulLine.substr(128)}}},
        // The chunk that holds a NUL ends at its 128th character; a CR LF there is its LF.
        ReaderCase{"NulChunkEndsAtCrLf", withNulAt(127, 10) + "\r\nnext\n", {{true, letters(10)}, {true, "next"}}},
        ReaderCase{"NulChunkEndsAtLoneCr", withNulAt(127, 10) + "\rx\n", {{true, letters(10)}, {true, "x"}}},
        ReaderCase{
            "NulChunkFullBeforeLf", withNulAt(128, 10) + "\nnext\n", {{true, letters(10)}, {true, ""}, {true, "next"}}},
        ReaderCase{"NulAsLastCharacterOfChunk", withNulAt(130, 127) + "\n", {{true, letters(127)}, {true, "yz"}}},
        ReaderCase{"EndOfTextInNulChunk", withNulAt(60, 10).replace(40, 1, "\x1a") + "\nmore\n", {{true, letters(10)}}},
        ReaderCase{"NulPastFirstBufferOfLongLine", kLongNulLine + "\n",
            {{true, letters(kBuffer + 5)}, {true, kLongNulLine.substr(kBuffer + 128)}}},
        ReaderCase{"HighBytes", allHighBytes() + "\n", {{true, allHighBytes()}}},
        ReaderCase{"Utf8ByteOrderMarkIsText",
            "\xEF\xBB\xBF"
            "ab\n",
            {{true,
                "\xEF\xBB\xBF"
                "ab"}}},
        ReaderCase{
            "CrLfAcrossBufferFills", repeat(kBuffer - 1) + "\r\ny\n", {{true, repeat(kBuffer - 1)}, {true, "y"}}},
        ReaderCase{"CrLastInFillThenText", repeat(kBuffer - 1) + "\rz\n", {{true, repeat(kBuffer - 1) + "\rz"}}},
        ReaderCase{"CrLastInFillThenEndOfText",
            repeat(kBuffer - 1)
                + "\r\x1a"
                  "z\n",
            {{true, repeat(kBuffer - 1) + "\r"}}},
        ReaderCase{"LfFirstInNextFill", "ab\n" + repeat(kBuffer - 3) + "\ncd\n",
            {{true, "ab"}, {true, repeat(kBuffer - 3)}, {true, "cd"}}},
        ReaderCase{
            "LineAcrossManyFills", repeat(3 * kBuffer + 5) + "\nb", {{true, repeat(3 * kBuffer + 5)}, {true, "b"}}},
        ReaderCase{"LinesAfterALongOne", "a\n" + repeat(kBuffer + 7) + "\r\nb\r\n\r\nc",
            {{true, "a"}, {true, repeat(kBuffer + 7)}, {true, "b"}, {true, ""}, {true, "c"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class TextLineReaderLongLines : public ::testing::TestWithParam<std::tuple<std::size_t, bool>> {};

TEST_P(TextLineReaderLongLines, ComeBackWhole)
{
    // length is the line's size. finalLf adds an LF and a second line, "next"; without it the file
    // ends with no LF.
    const auto [length, finalLf] = GetParam();
    std::string line;
    for (std::size_t i = 0; i < length; ++i)
        line.push_back(static_cast<char>('A' + i % 23));
    TempDir dir;
    writeFile(dir.file("long.txt"), line + (finalLf ? "\n" : "") + (finalLf ? "next\n" : ""));
    std::vector<Read> expected{{true, line}};
    if (finalLf)
        expected.push_back({true, "next"});
    EXPECT_EQ(readAll(dir.file("long.txt")), expected);
}

// The lengths sit just under, at and just over one 128-character chunk, and then well past it.
INSTANTIATE_TEST_SUITE_P(ChunkBoundaries, TextLineReaderLongLines,
    ::testing::Combine(::testing::Values(127, 128, 129, 256, 1000), ::testing::Bool()));

TEST(TextLineReader, StaysAtEndOfData)
{
    TempDir dir;
    writeFile(dir.file("a.txt"), "only\n");
    TextLineReader reader;
    ASSERT_TRUE(reader.Open(widen(dir.file("a.txt"))));
    std::u16string line;
    EXPECT_TRUE(reader.ReadLine(line));
    for (int i = 0; i < 3; ++i) {
        // Set to "stale" before each read so the check shows that every call at end of data clears
        // the line, not just the first.
        line = u"stale";
        EXPECT_FALSE(reader.ReadLine(line));
        EXPECT_EQ(line, u"");
    }
}

TEST(TextLineReader, RefusesWhatIsNotAReadableRegularFile)
{
    TempDir dir;
    ::mkfifo(dir.file("fifo").c_str(), 0600);
    TextLineReader reader;
    // Covers a missing file, a folder, a FIFO, an empty path and the character device /dev/null.
    // One reader is reused, and each failure must leave it closed.
    for (const std::string& path :
        {dir.file("missing.txt"), dir.path(), dir.file("fifo"), std::string(), std::string("/dev/null")}) {
        EXPECT_FALSE(reader.Open(widen(path))) << path;
        EXPECT_FALSE(reader.isOpen()) << path;
    }
}

TEST(TextLineReader, RefusesAFileAnotherOpenerHolds)
{
    TempDir dir;
    const std::string path = dir.file("held.txt");
    writeFile(path, "x\n");
    // Another descriptor on the same file takes a non-blocking exclusive flock. Open must fail
    // while that lock is held and succeed once the descriptor is closed.
    const int holder = ::open(path.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    TextLineReader reader;
    EXPECT_FALSE(reader.Open(widen(path)));
    ::close(holder);
    EXPECT_TRUE(reader.Open(widen(path)));
}

TEST(TextLineReader, CloseWhenNotOpenDoesNothing)
{
    TextLineReader reader;
    EXPECT_NO_THROW(reader.Close());
    EXPECT_NO_THROW(reader.Close());
}

TEST(TextLineReader, FailedReadRaisesGenericFailureNamingTheFile)
{
    // A regular file whose first read fails (EIO: address 0 is never mapped). Its
    // folder is a link, which the full path resolves.
    TextLineReader reader;
    ASSERT_TRUE(reader.Open(u"/proc/self/mem"));
    const std::string path = "/proc/" + std::to_string(::getpid()) + "/mem";
    std::u16string line;
    try {
        reader.ReadLine(line);
        // Reached only if ReadLine returned instead of throwing.
        FAIL() << "ReadLine did not raise";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), FileError::GenericFailure);
        EXPECT_EQ(error.fullPath(), widen(path));
        EXPECT_EQ(error.message(), widen("An unknown error occurred while accessing " + path + "."));
        EXPECT_EQ(error.what(), "An unknown error occurred while accessing " + path + ".");
        EXPECT_EQ(error.reason(), u"input/output error");
    }
}

}  // namespace
}  // namespace kelvane
