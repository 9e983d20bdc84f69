#include "BackgroundWrite.h"

#include <sched.h>
#include <unistd.h>

#include <cerrno>

#include "EarlyWriteback.h"

namespace kelvane {

std::size_t writeOut(int fd, const char* data, std::size_t size, int& error)
{
    std::size_t written = 0;
    while (written < size) {
        const ssize_t count = ::write(fd, data + written, size - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            error = count < 0 ? errno : 0;
            break;
        }
    }
    return written;
}

unsigned BackgroundWrite::usableProcessors() noexcept
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    // A machine of more processors than the set holds.
    return std::thread::hardware_concurrency();
}

bool BackgroundWrite::canOverlap() noexcept
{
    static const bool overlap = usableProcessors() >= 2;
    return overlap;
}

// The thread is started last, when every member it uses is set up.
BackgroundWrite::BackgroundWrite(int fd, EarlyWriteback* writeback)
    : fd_(fd)
    , writeback_(writeback)
    , thread_([this] { run(); })
{
}

BackgroundWrite::~BackgroundWrite()
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !pending_; });
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundWrite::start(const char* data, std::size_t size)
{
    {
        std::lock_guard lock(mutex_);
        data_ = data;
        outcome_ = Outcome{size, 0, 0};
        pending_ = true;
    }
    changed_.notify_all();
}

BackgroundWrite::Outcome BackgroundWrite::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
    return outcome_;
}

void BackgroundWrite::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_)
            return;
        const char* const data = data_;
        const std::size_t size = outcome_.size;
        lock.unlock();
        int error = 0;
        const std::size_t written = writeOut(fd_, data, size, error);
        if (written == size && writeback_)
            writeback_->written(size, error);
        lock.lock();
        outcome_.written = written;
        outcome_.error = error;
        pending_ = false;
        changed_.notify_all();
    }
}

}  // namespace kelvane
