/*
 * Replaces the C library's read in the test program with a version driven by one process-wide
 * plan. planReads identifies the file by device and inode and queues its steps. Each read on a
 * descriptor of that file takes the front step. Reads of other files, and reads after the queue is
 * empty, go to the real read found through dlsym with RTLD_NEXT. clearReadPlan empties the plan;
 * until then it keeps matching reads.
 */
#include "ReadFailureInjection.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <deque>

namespace kelvane::test {
namespace {

struct Plan {
    bool armed = false;
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    std::deque<long> steps;
};

Plan& plan()
{
    static Plan instance;
    return instance;
}

}  // namespace

void planReads(const std::string& path, std::vector<long> steps)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return;
    plan() = Plan{true, path, status.st_dev, status.st_ino, std::deque<long>(steps.begin(), steps.end())};
}

void clearReadPlan()
{
    plan() = Plan{};
}

}  // namespace kelvane::test

// Stands in for the C library's read in this test program only, so that the reader
// meets failures no real file produces on demand.
extern "C" ssize_t read(int fd, void* buffer, size_t count)
{
    using RealRead = ssize_t (*)(int, void*, size_t);
    static const auto realRead = reinterpret_cast<RealRead>(::dlsym(RTLD_NEXT, "read"));
    auto& planned = kelvane::test::plan();
    struct stat status {};
    if (planned.armed && !planned.steps.empty() && ::fstat(fd, &status) == 0 && status.st_dev == planned.device
        && status.st_ino == planned.inode) {
        const long step = planned.steps.front();
        // This step is never popped, so every read passes through until one returns 0; that read
        // raises SIGTERM and still returns 0 if the program goes on.
        if (step == kelvane::test::kTerminateAtEnd) {
            const ssize_t got = realRead(fd, buffer, count);
            if (got == 0)
                ::raise(SIGTERM);
            return got;
        }
        planned.steps.pop_front();
        if (step == kelvane::test::kFail) {
            errno = EIO;
            return -1;
        }
        // The current offset lets kShrink cut the file exactly where reading stands, so this read
        // and any later one find the end.
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (step == kelvane::test::kShrink && ::truncate(planned.path.c_str(), at) != 0)
            return -1;
        if (step == kelvane::test::kGrow) {
            const int append = ::open(planned.path.c_str(), O_WRONLY | O_APPEND);
            if (append < 0 || ::write(append, "Z9\t0\tIO_Z \n", 11) != 11)
                return -1;
            ::close(append);
        }
        if (step == kelvane::test::kTerminate)
            ::raise(SIGTERM);
        if (step < 0)
            return realRead(fd, buffer, count);
        // A positive step caps the request: step 3 with count 128 reads at most 3 bytes, step 200
        // with count 128 leaves it at 128, and step 0 asks for nothing.
        if (static_cast<size_t>(step) < count)
            count = static_cast<size_t>(step);
    }
    return realRead(fd, buffer, count);
}
