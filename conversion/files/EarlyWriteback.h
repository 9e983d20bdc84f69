#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace kelvane {

// Asks the system to start storing a new file's bytes on disk a block at a time
// while the rest is still being written, so that the fsync which stores the whole
// file at its close finds most of it stored or on its way, not all of it waiting.
// Only a request: the file is whole and stored only once that fsync succeeds.
class EarlyWriteback {
public:
    // Bytes written between two requests; each starts the disk on what the one
    // before left.
    static constexpr std::size_t kBlock = 4 * 1024 * 1024;

    // For the file open at fd, written from its start and never sought in.
    explicit EarlyWriteback(int fd = -1) noexcept
        : fd_(fd)
    {
    }

    // Counts size more bytes written at the file's end and asks for each block
    // completed to be stored. False, with the system's error number, where the
    // system answers that bytes already written can't be stored (an I/O error, no
    // space or quota left): a failure to write like any other. Any other refusal,
    // as from a file that is no disk file or a system without the request, only
    // ends the requests.
    bool written(std::size_t size, int& error) noexcept;

    // How many bytes from the start the requests have covered so far.
    std::uint64_t requested() const noexcept { return requested_; }
    // False once a refusal has ended the requests.
    bool requesting() const noexcept { return !stopped_; }

    // The system call that makes the request, sync_file_range's shape; tests put
    // one of their own in its place. Returns the one it replaces; nullptr puts the
    // system's back.
    using RangeSync = int (*)(int fd, off_t offset, off_t size, unsigned int flags);
    static RangeSync setRangeSync(RangeSync sync) noexcept;

private:
    int fd_;
    std::uint64_t written_ = 0;
    std::uint64_t requested_ = 0;
    bool stopped_ = false;
};

}  // namespace kelvane
