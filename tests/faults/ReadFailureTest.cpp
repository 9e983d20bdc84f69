/*
 * Feeds TextLineReader and PinoutCsvConverter reads planned through ReadFailureInjection, and
 * checks what a failed read leaves. If the failure comes after a read took bytes, those bytes end
 * the current line and the next ReadLine carries on from the file. If it comes before any byte of
 * a chunk, ReadLine raises FileError with GenericFailure, and a later call reads again. Further
 * tests check that the size of each read never changes the lines. They also check that the
 * converter's reading ahead neither moves a failure before the header nor fails a conversion
 * already past its stop line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ConversionSummary.h"
#include "files/FileError.h"
#include "Files.h"
#include "PinoutCsvConverter.h"
#include "ReadFailureInjection.h"
#include "RecordingSink.h"
#include "TempDir.h"
#include "files/TextLineReader.h"

namespace kelvane {
namespace {

using test::kFail;
using test::readFile;
using test::TempDir;
using test::widen;
using test::writeFile;

const std::string kHeader = "Pin Group,Number,Name,Type,Swap,Seq.\r\n";

class ReadFailure : public ::testing::Test {
protected:
    // The plan matches by device and inode, which a later temporary file can reuse, so it is
    // cleared after each test.
    void TearDown() override { test::clearReadPlan(); }

    std::string file(const std::string& bytes)
    {
        const std::string path = dir_.file("pins.txt");
        writeFile(path, bytes);
        return path;
    }

private:
    TempDir dir_;
};

TEST_F(ReadFailure, AfterSomeCharactersEndsTheLineAndTheNextCallTriesAgain)
{
    const std::string path = file("ab\ncd");
    TextLineReader reader;
    ASSERT_TRUE(reader.Open(widen(path)));
    // Planned after Open, so only ReadLine's reads take the steps: the first takes just "a", the
    // second fails, so "a" comes back as a line and the next call reads "b" up to the LF.
    test::planReads(path, {1, kFail});
    std::u16string line;
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, u"a");
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, u"b");
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, u"cd");
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST_F(ReadFailure, BeforeAnyCharacterOfAChunkRaisesGenericFailure)
{
    const std::string path = file("ab\ncd\n");
    TextLineReader reader;
    ASSERT_TRUE(reader.Open(widen(path)));
    // The first read takes "ab\n"; the next fails before any byte of the new chunk, so ReadLine
    // raises, and the call after it reads "cd" afresh.
    test::planReads(path, {3, kFail});
    std::u16string line;
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, u"ab");
    try {
        reader.ReadLine(line);
        FAIL() << "ReadLine did not raise";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), FileError::GenericFailure);
        EXPECT_EQ(error.message(), u"An unknown error occurred while accessing " + widen(path) + u".");
    }
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, u"cd");
}

TEST_F(ReadFailure, AfterACrAtTheEndOfAFillEndsTheLineWithTheCr)
{
    // The 127 x's and the CR fill the 128 bytes the first read may take; the failed read after it
    // leaves no LF to pair with the CR, so the CR stays at the end of the line.
    const std::string path = file(std::string(127, 'x') + "\rb\n");
    TextLineReader reader;
    ASSERT_TRUE(reader.Open(widen(path)));
    test::planReads(path, {128, kFail});
    std::u16string line;
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, widen(std::string(127, 'x') + "\r"));
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, u"b");
}

std::string letters(std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

// One ReadLine call: its flag and line, or nullopt when it raised.
using Outcome = std::optional<std::pair<bool, std::string>>;

// Each use opens a fresh reader at the start of the file and makes exactly `calls` ReadLine calls,
// even after one returns false, so a trailing (false, "") shows the end was reached.
std::vector<Outcome> readAll(const std::string& path, std::size_t calls)
{
    TextLineReader reader;
    EXPECT_TRUE(reader.Open(widen(path)));
    std::vector<Outcome> outcomes;
    std::u16string line;
    for (std::size_t i = 0; i < calls; ++i) {
        try {
            const bool result = reader.ReadLine(line);
            outcomes.emplace_back(std::pair(result, test::narrow(line)));
        } catch (const FileError& error) {
            EXPECT_EQ(error.cause(), FileError::GenericFailure);
            outcomes.emplace_back(std::nullopt);
        }
    }
    return outcomes;
}

struct FailureCase {
    const char* name;
    std::string bytes;
    std::vector<long> plan;
    std::vector<Outcome> expected;
};

void PrintTo(const FailureCase& param, std::ostream* out)
{
    *out << param.name;
}

class ReadFailureInLine : public testing::TestWithParam<FailureCase> {
protected:
    void TearDown() override { test::clearReadPlan(); }
};

TEST_P(ReadFailureInLine, EndsTheLineOrRaisesByTheChunkItHits)
{
    TempDir dir;
    const std::string path = dir.file("pins.txt");
    writeFile(path, GetParam().bytes);
    test::planReads(path, GetParam().plan);
    EXPECT_EQ(readAll(path, GetParam().expected.size()), GetParam().expected);
}

const std::string kLine = letters(200);
const std::string kNulLine = std::string(kLine).replace(10, 1, 1, '\0');

// In InsideTheSecondChunk, reads of 100 and 100 take all 200 letters before the failure, so the
// first line is kLine and the LF left over gives an empty line; in AfterANul the NUL at index 10
// ends the first line after 10 letters, and the next line starts at byte 50, where the first read
// stopped.
INSTANTIATE_TEST_SUITE_P(Faults, ReadFailureInLine,
    testing::Values(
        // The failed read was to start the second chunk: what the first took is lost.
        FailureCase{"AtAChunkBoundary", kLine + "\nnext\n", {128, kFail},
            {std::nullopt, std::pair(true, kLine.substr(128)), std::pair(true, "next"), std::pair(false, "")}},
        FailureCase{"InsideTheSecondChunk", kLine + "\nnext\n", {100, 100, kFail},
            {std::pair(true, kLine), std::pair(true, ""), std::pair(true, "next")}},
        FailureCase{"InsideTheFirstChunk", kLine + "\nnext\n", {100, kFail},
            {std::pair(true, kLine.substr(0, 100)), std::pair(true, kLine.substr(100)), std::pair(true, "next")}},
        // A NUL's chunk is cut short where the data ran out; the line after starts there.
        FailureCase{"AfterANul", kNulLine + "\n", {50, kFail},
            {std::pair(true, kLine.substr(0, 10)), std::pair(true, kLine.substr(50)), std::pair(false, "")}},
        FailureCase{"BeforeAnyByte", "ab\n", {kFail, kFail},
            {std::nullopt, std::nullopt, std::pair(true, "ab"), std::pair(false, "")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where read calls happen to end (a CR LF split, a chunk's NUL cut off from its LF)
// changes no line: the file read a few bytes at a time gives what it gives whole.
TEST_F(ReadFailure, HowReadsSplitTheFileChangesNoLine)
{
    // Mixes CR LF pairs, lone CRs, lines of 127 and 128 bytes holding NULs, a 300-letter line, a
    // line that starts with a NUL and a last line ending in a lone CR; the variants below add a
    // 0x1A byte after a CR or an LF.
    const std::string tricky = "ab\r\ncd\n\r\n\ra\rb\r\r\nx\n" + kNulLine + "\r\n" + letters(127).replace(5, 1, 1, '\0')
        + "\r\n" + letters(127).replace(5, 1, 1, '\0') + "\rq\n" + letters(128).replace(127, 1, 1, '\0') + "\n"
        + letters(300) + "\r\n" + std::string("\0lead\n", 6) + "tail\r";
    for (const std::string& bytes : {tricky,
             tricky
                 + "\r\x1a"
                   "after\n",
             tricky + "\n\x1a"}) {
        test::clearReadPlan();
        const std::string path = file(bytes);
        // Read first with no plan; its last outcome must be (false, "") so that 30 calls are known
        // to cover every line.
        const auto whole = readAll(path, 30);
        ASSERT_EQ(whole.back(), std::pair(false, std::string())) << "more lines than calls";
        for (const long step : {1, 2, 3, 7, 127, 128, 129}) {
            // One capped step for each read the file needs, plus two for the reads that find its
            // end: a 600-byte file with step 7 gets 87 steps.
            test::planReads(path, std::vector<long>(bytes.size() / static_cast<std::size_t>(step) + 2, step));
            EXPECT_EQ(readAll(path, 30), whole) << "reads of " << step << " bytes";
        }
    }
}

// The layout is recognised from lines read ahead; a failure among them must still
// come after the header, as it would without looking ahead.
TEST_F(ReadFailure, OnTheFirstPinLineLeavesNoCsv)
{
    const std::string path = file("Device/Package x\n\nA1\t0\tIO \nA2\t0\tIO \n\n");
    test::planReads(path, {18, kFail});
    test::RecordingSink sink;
    try {
        PinoutCsvConverter().Convert(widen(path), sink);
        FAIL() << "Convert did not raise";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), FileError::GenericFailure);
    }
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(test::fileExists(path + ".csv"));
}

TEST_F(ReadFailure, PastTheStopLineDoesNotFailAFinishedConversion)
{
    // The two heading lines, the pin row and the empty line are 14 bytes, so the failure falls on
    // the footer after the stop line; the conversion must still succeed, and since the footer is
    // never read, statedPins stays empty.
    const std::string pinout = "a\nb\nA1\t0\tIO \n\nTotal Number of Pins, 1\n";
    for (const bool withSummary : {false, true}) {
        const std::string path = file(pinout);
        test::planReads(path, {14, kFail});
        test::RecordingSink sink;
        ConversionSummary summary;
        if (withSummary)
            PinoutCsvConverter().Convert(widen(path), sink, summary);
        else
            PinoutCsvConverter().Convert(widen(path), sink);
        ASSERT_EQ(sink.messages.size(), 1u) << withSummary;
        EXPECT_EQ(sink.messages[0].style, MessageStyle::Plain);
        EXPECT_EQ(readFile(path + ".csv"), kHeader + "Gate-A,A1,IO,Undefined,0,1\r\n");
        EXPECT_FALSE(summary.statedPins.has_value());
    }
}

}  // namespace
}  // namespace kelvane
