#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace kelvane {

class EarlyWriteback;

// Writes size bytes from data to fd, as far as the file takes them; returns how
// many it took. When that is fewer than size, error holds the system's error
// number, or 0 for a write that took nothing without one.
std::size_t writeOut(int fd, const char* data, std::size_t size, int& error);

// Writes one buffer at a time to a file on a thread of its own, so that the write
// calls of a large output overlap the work that fills its next buffer.
class BackgroundWrite {
public:
    struct Outcome {
        std::size_t size = 0;     // bytes handed over
        std::size_t written = 0;  // bytes the file took
        int error = 0;            // why it took no more, or why it can't store what it took
    };

    // How many processors this process may run on, from its affinity mask as it
    // stands now; the machine's count where the mask can't be read.
    static unsigned usableProcessors() noexcept;
    // False where a single processor would run both threads, which then only
    // take turns: one of the machine's, or the one the process is bound to (as
    // under taskset or a container's CPU set). Asked once, the first time.
    static bool canOverlap() noexcept;

    // Raises std::system_error when no thread can be started. Each write-out that
    // the file takes whole is counted in writeback, when there is one, on the
    // thread: it is not to be used until wait() has returned.
    explicit BackgroundWrite(int fd, EarlyWriteback* writeback = nullptr);
    // Waits for the write under way.
    ~BackgroundWrite();
    BackgroundWrite(const BackgroundWrite&) = delete;
    BackgroundWrite& operator=(const BackgroundWrite&) = delete;

    // Starts a writeOut of the bytes, which must stay as they are until wait() has
    // returned. Only after wait(), or as the first call.
    void start(const char* data, std::size_t size);
    // Waits for the write last started, and says how it went.
    Outcome wait();

private:
    void run();

    const int fd_;
    EarlyWriteback* const writeback_;
    std::mutex mutex_;
    std::condition_variable changed_;
    const char* data_ = nullptr;
    Outcome outcome_;
    bool pending_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kelvane
