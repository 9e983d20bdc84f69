/*
 * Helpers for fault tests that need a second process. convertWithinDeadline runs a conversion
 * inside runInChild under an alarm and returns, as text, any FileError that escaped and each
 * message the sink recorded. LockedByOtherProcess forks a child that holds an exclusive flock on
 * the file. Two pipes connect them: one tells the parent whether the lock was taken, and the other
 * keeps the child waiting until the parent closes it.
 */
#include "FaultSupport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "files/FileError.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "files/Utf16.h"

namespace kelvane::test {

ChildResult convertWithinDeadline(const std::string& path)
{
    return runInChild([&] {
        // Only a conversion that blocks for good (on a FIFO, say) meets this: far
        // beyond what the slowest build on the busiest machine takes.
        ::alarm(90);
        RecordingSink sink;
        std::string shown;
        try {
            PinoutCsvConverter().Convert(fromUtf8(path), sink);
        } catch (const FileError& error) {
            shown += "FileError " + std::to_string(error.cause()) + ": " + error.what() + "\n";
        }
        for (const auto& message : sink.messages) {
            // Each recorded message becomes one line, prefixed by its style.
            shown += message.style == MessageStyle::Error ? "Error: " : "Plain: ";
            shown += toUtf8(message.text) + "\n";
        }
        return shown;
    });
}

LockedByOtherProcess::LockedByOtherProcess(const std::string& path)
{
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(path.c_str(), O_RDONLY);
        // LOCK_EX without LOCK_NB waits out any lock already held. 'y' is sent only when both the
        // open and the flock succeed.
        const char status = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        if (::write(ready[1], &status, 1) != 1)
            ::_exit(1);
        char ignored;
        // read returns 0 once the parent closes its end, which ends the wait. _exit then ends the
        // child without running exit handlers inherited from the parent.
        while (::read(release[0], &ignored, 1) > 0) {}
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char status = 'n';
    const bool told = ::read(ready[0], &status, 1) == 1;
    ::close(ready[0]);
    // A constructor that throws gets no destructor call, so the child is released and reaped here
    // first.
    if (!told || status != 'y') {
        stop();
        throw std::runtime_error("the other process could not lock " + path);
    }
}

LockedByOtherProcess::~LockedByOtherProcess()
{
    stop();
}

void LockedByOtherProcess::stop()
{
    // Closing the write end lets the child exit, and waitpid reaps it. Both fields are set to -1,
    // so a second call does nothing.
    if (release_ >= 0)
        ::close(release_);
    release_ = -1;
    if (pid_ > 0)
        ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace kelvane::test
