#include "PackageSpool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "files/BackgroundWrite.h"
#include "files/EarlyWriteback.h"
#include "files/FileError.h"
#include "files/ReplacedFiles.h"
#include "files/ReplacementFile.h"
#include "files/SystemReason.h"

namespace kelvane {
namespace {

// The buffers of all packages together stay near this; each holds at least a
// few rows, and no package needs more than the largest.
constexpr std::size_t kBuffersBudget = 8 * 1024 * 1024;
constexpr std::size_t kLeastBuffer = 1024;
constexpr std::size_t kLargestBuffer = 256 * 1024;
constexpr std::size_t kStagingSize = 1024 * 1024;

// Unnamed where the file system allows it, so that nothing is ever left behind;
// elsewhere named, listed for the signal handlers, and unlinked at once.
int openSpillFile(const std::string& folder, int& error)
{
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    static std::atomic<unsigned long long> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long long tag = (static_cast<unsigned long long>(::getpid()) << 20) + counter.fetch_add(1);
        const std::string name = replacementName(folder + "/kelvane-rows", tag * 2654435761ULL);
        if (!registerReplacement(name)) {
            error = ENOMEM;
            return -1;
        }
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        error = errno;
        if (fd >= 0)
            ::unlink(name.c_str());
        forgetReplacement(name);
        if (fd >= 0 || error != EEXIST)
            return fd;
    }
    return -1;
}

bool readBack(int fd, char* into, std::size_t size, std::uint64_t offset, int& error)
{
    while (size > 0) {
        const ssize_t got = ::pread(fd, into, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : EIO;
            return false;
        }
        into += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

bool writeAll(int fd, const char* data, std::size_t size, int& error)
{
    return writeOut(fd, data, size, error) == size;
}

// Refusals of a copy made by the system that a read and a write may not meet:
// another file system, or a system or file system without the call.
bool copyUnsupported(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF
        || error == EPERM;
}

// Copies size bytes at offset of from to the end of to inside the system, with
// no pass through a buffer here; returns how many. False in supported where the
// system won't, the rest left to the caller; error set where reading or writing
// failed.
std::uint64_t copyInSystem(int from, std::uint64_t offset, int to, std::uint64_t size, bool& supported, int& error)
{
    std::uint64_t done = 0;
    while (done < size) {
        loff_t at = static_cast<loff_t>(offset + done);
        const ssize_t count = ::copy_file_range(from, &at, to, nullptr, size - done, 0);
        if (count > 0) {
            done += static_cast<std::uint64_t>(count);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && copyUnsupported(errno)) {
            supported = false;
            break;
        } else {
            // The spool ending early is a failed read back, as readBack has it.
            error = count < 0 ? errno : EIO;
            break;
        }
    }
    return done;
}

}  // namespace

PackageSpool::PackageSpool(std::string folder, std::u16string shownFolder, std::size_t expectedPackages)
    : folder_(std::move(folder))
    , shownFolder_(std::move(shownFolder))
    , capacity_(std::clamp(kBuffersBudget / std::max<std::size_t>(expectedPackages, 1), kLeastBuffer, kLargestBuffer))
{
}

PackageSpool::~PackageSpool()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void PackageSpool::hold(std::size_t bytes) noexcept
{
    held_ += bytes;
    peakHeld_ = std::max(peakHeld_, held_);
}

std::size_t PackageSpool::add()
{
    packages_.emplace_back();
    packages_.back().buffer = std::make_unique_for_overwrite<char[]>(capacity_);
    hold(capacity_);
    return packages_.size() - 1;
}

void PackageSpool::write(std::size_t package, std::string_view bytes)
{
    Package& to = packages_[package];
    while (!bytes.empty()) {
        if (to.fill == capacity_)
            spill(to);
        const std::size_t count = std::min(capacity_ - to.fill, bytes.size());
        std::memcpy(to.buffer.get() + to.fill, bytes.data(), count);
        to.fill += count;
        bytes.remove_prefix(count);
    }
}

void PackageSpool::spill(Package& package)
{
    if (!staging_) {
        staging_ = std::make_unique_for_overwrite<char[]>(kStagingSize);
        hold(kStagingSize);
    }
    if (kStagingSize - stagingFill_ < package.fill)
        flushStaging();
    const std::uint64_t offset = fileSize_ + stagingFill_;
    std::memcpy(staging_.get() + stagingFill_, package.buffer.get(), package.fill);
    stagingFill_ += package.fill;
    if (!package.chunks.empty() && package.chunks.back().offset + package.chunks.back().size == offset)
        package.chunks.back().size += package.fill;
    else
        package.chunks.push_back(Chunk{offset, package.fill});
    package.fill = 0;
}

void PackageSpool::flushStaging()
{
    if (stagingFill_ == 0)
        return;
    int error = 0;
    if (fd_ < 0)
        fd_ = openSpillFile(folder_, error);
    if (fd_ < 0 || !writeAll(fd_, staging_.get(), stagingFill_, error))
        throw FileError(FileError::DiskFull, shownFolder_, systemReason(error));
    fileSize_ += stagingFill_;
    stagingFill_ = 0;
}

bool PackageSpool::copyTo(std::size_t package, int fd, int& error)
{
    Package& from = packages_[package];
    // The package's file is new and written from its start: the disk is started
    // on each block of it while the next is copied.
    EarlyWriteback writeback(fd);
    const auto put = [&](const char* data, std::size_t size) {
        return writeAll(fd, data, size, error) && writeback.written(size, error);
    };
    if (!from.chunks.empty()) {
        // Once the rows are all in, the staging buffer carries the bytes read back.
        flushStaging();
        std::size_t fill = 0;
        for (const Chunk& chunk : from.chunks) {
            std::uint64_t done = 0;
            // Bytes staged go first: only with none does a chunk go straight across.
            if (fill == 0 && copiesInSystem_) {
                int failure = 0;
                done = copyInSystem(fd_, chunk.offset, fd, chunk.size, copiesInSystem_, failure);
                if (failure != 0 || !writeback.written(static_cast<std::size_t>(done), failure)) {
                    error = failure;
                    return false;
                }
            }
            while (done < chunk.size) {
                if (fill == kStagingSize) {
                    if (!put(staging_.get(), fill))
                        return false;
                    fill = 0;
                }
                const auto count =
                    static_cast<std::size_t>(std::min<std::uint64_t>(kStagingSize - fill, chunk.size - done));
                if (!readBack(fd_, staging_.get() + fill, count, chunk.offset + done, error))
                    return false;
                fill += count;
                done += count;
            }
        }
        if (!put(staging_.get(), fill))
            return false;
    }
    if (!put(from.buffer.get(), from.fill))
        return false;
    from.buffer.reset();
    from.fill = 0;
    from.chunks = {};
    held_ -= capacity_;
    return true;
}

}  // namespace kelvane
