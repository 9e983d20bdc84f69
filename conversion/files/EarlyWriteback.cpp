#include "EarlyWriteback.h"

#include <fcntl.h>

#include <atomic>
#include <cerrno>

namespace kelvane {
namespace {

int systemRangeSync(int fd, off_t offset, off_t size, unsigned int flags)
{
    return ::sync_file_range(fd, offset, size, flags);
}

std::atomic<EarlyWriteback::RangeSync> rangeSync{systemRangeSync};

// What the system says of bytes it was given but can't store: the write has
// failed, whichever call hears of it first.
bool failsToStore(int error) noexcept
{
    return error == EIO || error == ENOSPC || error == EDQUOT;
}

}  // namespace

EarlyWriteback::RangeSync EarlyWriteback::setRangeSync(RangeSync sync) noexcept
{
    return rangeSync.exchange(sync ? sync : systemRangeSync);
}

bool EarlyWriteback::written(std::size_t size, int& error) noexcept
{
    written_ += size;
    if (stopped_ || fd_ < 0 || written_ - requested_ < kBlock)
        return true;
    if (rangeSync.load()(
            fd_, static_cast<off_t>(requested_), static_cast<off_t>(written_ - requested_), SYNC_FILE_RANGE_WRITE)
        == 0) {
        requested_ = written_;
        return true;
    }
    // An interrupted request is made again, larger, after the next block.
    if (errno == EINTR)
        return true;
    if (failsToStore(errno)) {
        error = errno;
        return false;
    }
    stopped_ = true;
    return true;
}

}  // namespace kelvane
