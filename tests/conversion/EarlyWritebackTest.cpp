#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Files.h"
#include "TempDir.h"
#include "files/EarlyWriteback.h"
#include "files/FileError.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

using test::readFile;
using test::TempDir;
using test::widen;

// The requests a writer makes, passed on to the system, or answered with
// refusal where that is set.
struct Requests {
    std::vector<std::pair<off_t, off_t>> ranges;
    int refusal = 0;
};
Requests requests;

int recordRequest(int fd, off_t offset, off_t size, unsigned int flags)
{
    requests.ranges.emplace_back(offset, size);
    if (requests.refusal != 0) {
        errno = requests.refusal;
        return -1;
    }
    return ::sync_file_range(fd, offset, size, flags);
}

class RecordedRequests : public testing::Test {
protected:
    void SetUp() override
    {
        requests = {};
        EarlyWriteback::setRangeSync(recordRequest);
    }
    void TearDown() override { EarlyWriteback::setRangeSync(nullptr); }
};

// Rows enough for several blocks, written one by one.
std::string writeRows(TextLineWriter& writer, std::size_t size)
{
    std::string written;
    for (int i = 0; written.size() < size; ++i) {
        const std::string row = "Gate-A,P" + std::to_string(i) + ",IO_" + std::to_string(i % 97) + ",Undefined,0,1\r\n";
        writer.Write(std::string_view(row));
        written += row;
    }
    return written;
}

class WritebackRequests : public RecordedRequests, public testing::WithParamInterface<bool> {};

// Each request starts where the one before ended and takes a block or more, all
// before the close; the file is the same as ever.
TEST_P(WritebackRequests, CoverTheFileBlockByBlockInOrder)
{
    TempDir dir;
    const std::string path = dir.file("rows.csv");
    TextLineWriter writer;
    ASSERT_TRUE(writer.Create(widen(path)));
    if (GetParam())
        writer.writeOutInBackground();
    const std::string written = writeRows(writer, 3 * EarlyWriteback::kBlock + TextLineWriter::kBufferSize / 2);
    writer.Close();
    EXPECT_EQ(readFile(path), written);
    ASSERT_EQ(requests.ranges.size(), 3u);
    off_t next = 0;
    for (const auto& [offset, size] : requests.ranges) {
        EXPECT_EQ(offset, next);
        EXPECT_GE(size, static_cast<off_t>(EarlyWriteback::kBlock));
        next = offset + size;
    }
    EXPECT_LE(next, static_cast<off_t>(written.size()));
}

INSTANTIATE_TEST_SUITE_P(EarlyWriteback, WritebackRequests, testing::Bool(),
    [](const auto& info) { return info.param ? std::string("InBackground") : std::string("WhereTheBufferFills"); });

// A refusal that says the bytes can't be stored fails the writing as a failed
// write does, naming the reason, and the target stays as it was; any other only
// ends the requests, and the file is written whole.
struct Refusal {
    int error;
    bool fails;
    const char* reason;
};

void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << "error " << refusal.error;
}

class RefusedRequests : public RecordedRequests, public testing::WithParamInterface<std::tuple<Refusal, bool>> {};

TEST_P(RefusedRequests, FailTheWritingOnlyWhereTheBytesCantBeStored)
{
    const auto [refusal, inBackground] = GetParam();
    requests.refusal = refusal.error;
    TempDir dir;
    const std::string path = dir.file("rows.csv");
    test::writeFile(path, "previous\r\n");
    TextLineWriter writer;
    ASSERT_TRUE(writer.Create(widen(path)));
    if (inBackground)
        writer.writeOutInBackground();
    std::string written;
    std::string failure;
    try {
        written = writeRows(writer, 3 * EarlyWriteback::kBlock);
        writer.Close();
    } catch (const FileError& error) {
        failure = std::string(error.what()) + " (" + toUtf8(error.reason()) + ")";
        writer.Discard();
    }
    if (refusal.fails) {
        EXPECT_EQ(failure, "Disk full while accessing " + path + ". (" + refusal.reason + ")");
        EXPECT_EQ(readFile(path), "previous\r\n");
    } else {
        EXPECT_EQ(failure, "");
        EXPECT_EQ(readFile(path), written);
        EXPECT_EQ(requests.ranges.size(), 1u);
    }
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"rows.csv"});
}

INSTANTIATE_TEST_SUITE_P(EarlyWriteback, RefusedRequests,
    testing::Combine(testing::Values(Refusal{EIO, true, "input/output error"},
                         Refusal{ENOSPC, true, "no space left on device"}, Refusal{EDQUOT, true, "disk quota exceeded"},
                         Refusal{ESPIPE, false, ""}, Refusal{EINVAL, false, ""}, Refusal{ENOSYS, false, ""}),
        testing::Bool()),
    [](const auto& info) {
        return std::to_string(std::get<0>(info.param).error)
            + (std::get<1>(info.param) ? "InBackground" : "WhereTheBufferFills");
    });

// Not every file is a disk file: a pipe's refusal, from the system itself, ends
// the requests and nothing else.
TEST(EarlyWriteback, PipeEndsTheRequestsWithoutAFailure)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EarlyWriteback writeback(ends[1]);
    int error = 0;
    EXPECT_TRUE(writeback.written(EarlyWriteback::kBlock, error));
    EXPECT_FALSE(writeback.requesting());
    EXPECT_TRUE(writeback.written(EarlyWriteback::kBlock, error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(writeback.requested(), 0u);
    ::close(ends[0]);
    ::close(ends[1]);
}

}  // namespace
}  // namespace kelvane
