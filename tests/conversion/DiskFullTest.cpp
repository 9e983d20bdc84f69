#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "files/FileError.h"
#include "Files.h"
#include "PackagePinout.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "files/ReleaseFailureReporter.h"
#include "files/TextLineWriter.h"
#include "TempDir.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

using test::readFile;
using test::TempDir;
using test::widen;

// A disk that fills up after limit bytes: the conversion ends with a disk-full error
// naming the CSV, the CSV from before stays whole, the input is untouched, and no
// new file is left behind. Nothing is reported of a release: what was written is dropped.
TEST(DiskFull, ConversionLeavesThePreviousCsvWholeAndNamesIt)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    // Enough rows for the CSV to fill the write buffer a few times over.
    const std::string pinout = test::pinoutWithRows(static_cast<int>(TextLineWriter::kBufferSize / 8));
    test::writeFile(input, pinout);
    {
        test::RecordingSink sink;
        PinoutCsvConverter().Convert(widen(input), sink);
    }
    const std::string complete = readFile(input + ".csv");
    // The disk fills part way through the second write-out of the buffer.
    constexpr std::uint64_t kLimit = TextLineWriter::kBufferSize + TextLineWriter::kBufferSize / 2;
    ASSERT_GT(complete.size(), 2 * TextLineWriter::kBufferSize);
    const auto child = test::runInChild(
        [&] {
            std::string report;
            setReleaseFailureReporter([&](const std::u16string& text) { report += "reported:" + toUtf8(text) + "\n"; });
            test::RecordingSink sink;
            try {
                PinoutCsvConverter().Convert(widen(input), sink);
                report += "no error\n";
            } catch (const FileError& error) {
                report += "error " + std::to_string(error.cause()) + ":" + error.what() + " (" + toUtf8(error.reason())
                    + ")\n";
            }
            report += "messages:" + std::to_string(sink.messages.size());
            return report;
        },
        kLimit);

    ASSERT_EQ(child.exitCode, 0) << child.output;
    const std::string diskFull = "Disk full while accessing " + dir.path() + "/pins.txt.csv.";
    EXPECT_EQ(child.output, "error 13:" + diskFull + " (file too large)\nmessages:0");
    EXPECT_EQ(readFile(input + ".csv"), complete);
    EXPECT_EQ(readFile(input), pinout);
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"pins.txt", "pins.txt.csv"}));
}

TEST(DiskFull, ErrorAtTheFinalWriteOutIsRaisedByClose)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    test::writeFile(input, test::pinoutWithRows(10));
    const auto child = test::runInChild(
        [&] {
            std::string report;
            setReleaseFailureReporter([&](const std::u16string&) { report += "reported\n"; });
            test::RecordingSink sink;
            try {
                PinoutCsvConverter().Convert(widen(input), sink);
            } catch (const FileError& error) {
                report += std::string(error.what()) + " (" + toUtf8(error.reason()) + ")\n";
            }
            return report + "messages:" + std::to_string(sink.messages.size());
        },
        0);

    ASSERT_EQ(child.exitCode, 0) << child.output;
    EXPECT_EQ(child.output, "Disk full while accessing " + dir.path() + "/pins.txt.csv. (file too large)\nmessages:0");
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"pins.txt"});
}

TEST(DiskFull, RoomForARowThatNeedsAWriteOutRaisesDiskFull)
{
    TempDir dir;
    const std::string path = dir.file("rows.csv");
    const std::string full(TextLineWriter::kBufferSize, 'r');
    const auto child = test::runInChild(
        [&] {
            setReleaseFailureReporter([](const std::u16string&) {});
            TextLineWriter writer;
            if (!writer.Create(widen(path)))
                return std::string("not created");
            writer.Write(std::string_view(full));
            try {
                writer.reserve(10);
            } catch (const FileError& error) {
                return std::string(error.what());
            }
            return std::string("no error");
        },
        100);

    ASSERT_EQ(child.exitCode, 0) << child.output;
    EXPECT_EQ(child.output, "Disk full while accessing " + path + ".");
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{});
}

// A write-out on its own thread that fails is raised at the next write-out, which
// leaves the writer open, or by Close, which closes it. Either way no file is
// left: a file that could not be written whole never takes the target's place.
struct BackgroundCase {
    const char* name;
    std::size_t buffersWritten;
};

void PrintTo(const BackgroundCase& param, std::ostream* out)
{
    *out << param.name;
}

class BackgroundDiskFull : public testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundDiskFull, FailedWriteOutIsRaisedLaterAndLeavesNoFile)
{
    TempDir dir;
    const std::string path = dir.file("rows.csv");
    const std::string full(TextLineWriter::kBufferSize, 'r');
    const std::uint64_t limit = TextLineWriter::kBufferSize + 100;
    const auto child = test::runInChild(
        [&] {
            std::string seen;
            setReleaseFailureReporter([&](const std::u16string&) { seen += "reported;"; });
            TextLineWriter writer;
            if (!writer.Create(widen(path)))
                return std::string("not created");
            writer.writeOutInBackground();
            try {
                for (std::size_t i = 0; i < GetParam().buffersWritten; ++i)
                    writer.Write(std::string_view(full));
                seen += "written;";
                writer.Close();
                return seen + "closed";
            } catch (const FileError& error) {
                seen += std::string(error.what()) + (writer.isOpen() ? " open;" : " closed;");
            }
            try {
                writer.Close();
            } catch (const FileError& error) {
                seen += std::string(error.what()) + (writer.isOpen() ? " open;" : " closed;");
            }
            return seen;
        },
        limit);

    ASSERT_EQ(child.exitCode, 0) << child.output;
    const std::string raised = "Disk full while accessing " + path + ".";
    if (GetParam().buffersWritten > 3)
        EXPECT_EQ(child.output, raised + " open;" + raised + " closed;");
    else
        EXPECT_EQ(child.output, "written;" + raised + " closed;");
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Faults, BackgroundDiskFull,
    testing::Values(
        // The second buffer fails while the third fills: the fourth's write-out raises it.
        BackgroundCase{"AtTheNextWriteOut", 5},
        // The second buffer fails, and nothing more fills: Close raises it.
        BackgroundCase{"AtClose", 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
