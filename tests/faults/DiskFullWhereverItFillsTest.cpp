#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FaultSupport.h"
#include "PackagePinout.h"
#include "files/FileError.h"
#include "Files.h"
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
using test::writeFile;

struct DiskFullCase {
    const char* name;
    int rows;
    std::uint64_t fileSizeLimit;
};

void PrintTo(const DiskFullCase& param, std::ostream* out)
{
    *out << param.name;
}

class DiskFull : public testing::TestWithParam<DiskFullCase> {};

// What the child saw, one item per line: the escaped error, then every report.
struct Seen {
    std::vector<std::string> lines;
};

Seen parse(const std::string& output)
{
    Seen seen;
    std::size_t start = 0;
    while (start < output.size()) {
        const auto end = output.find('\x1e', start);
        seen.lines.push_back(output.substr(start, end - start));
        start = end == std::string::npos ? output.size() : end + 1;
    }
    return seen;
}

// Wherever the disk fills, the error leaves the conversion once, nothing is
// reported of a release, and the CSV from before stays whole, with no new file beside it.
TEST_P(DiskFull, ErrorLeavesConversionOnceAndThePreviousCsvWhole)
{
    const auto& param = GetParam();
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    const std::string csv = input + ".csv";
    const std::string pinout = test::pinoutWithRows(param.rows);
    writeFile(input, pinout);

    // The whole CSV, for comparison, converted from a copy without a limit.
    writeFile(dir.file("whole.txt"), pinout);
    test::RecordingSink wholeSink;
    PinoutCsvConverter().Convert(test::widen(dir.file("whole.txt")), wholeSink);
    const std::string whole = readFile(dir.file("whole.txt.csv"));
    ASSERT_GT(whole.size(), param.fileSizeLimit);
    const std::string previous = "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,A1,OLD,Undefined,0,1\r\n";
    writeFile(csv, previous);

    const auto result = test::runInChild(
        [&] {
            std::string seen;
            setReleaseFailureReporter([&](const std::u16string& text) { seen += "report: " + toUtf8(text) + '\x1e'; });
            test::RecordingSink sink;
            try {
                PinoutCsvConverter().Convert(test::widen(input), sink);
                seen += "no error\x1e";
            } catch (const FileError& error) {
                seen += "error " + std::to_string(error.cause()) + ": " + error.what() + '\x1e';
            }
            seen += "messages shown: " + std::to_string(sink.messages.size());
            return seen;
        },
        param.fileSizeLimit);

    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto seen = parse(result.output);
    EXPECT_EQ(seen.lines,
        (std::vector<std::string>{"error 13: Disk full while accessing " + csv + ".", "messages shown: 0"}));

    EXPECT_EQ(readFile(csv), previous);
    EXPECT_EQ(readFile(input), pinout);
    EXPECT_EQ(
        test::namesIn(dir.path()), (std::set<std::string>{"pins.txt", "pins.txt.csv", "whole.txt", "whole.txt.csv"}));
}

// A CSV of this many rows fills the write buffer more than three times.
constexpr int kManyRows = static_cast<int>(TextLineWriter::kBufferSize / 8);
constexpr std::uint64_t kBuffer = TextLineWriter::kBufferSize;

INSTANTIATE_TEST_SUITE_P(Faults, DiskFull,
    testing::Values(
        // The third buffer write-out is cut short part way.
        DiskFullCase{"WhileRowsAreWrittenPartWayThroughABuffer", kManyRows, 2 * kBuffer + kBuffer / 2},
        // The disk fills exactly at a buffer boundary.
        DiskFullCase{"WhileRowsAreWrittenAtABufferBoundary", kManyRows, 2 * kBuffer},
        // Every row fits in the buffer; only its write-out at close fails.
        DiskFullCase{"WhileTheBufferIsWrittenOutAtClose", 40, 100}, DiskFullCase{"BeforeAnyByteReachesTheFile", 40, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
