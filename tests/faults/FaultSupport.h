#pragma once

#include <sys/types.h>

#include <string>

#include "ChildProcess.h"

namespace kelvane::test {

// Converts path in a forked child that is killed if it takes longer than a few
// seconds, and hands back the shown messages, one per line, as "Error: TEXT" or
// "Plain: TEXT" in UTF-8, or "FileError CAUSE: WHAT" for an error that escaped.
ChildResult convertWithinDeadline(const std::string& path);

// Holds an exclusive flock on a file from another process until destroyed.
class LockedByOtherProcess {
public:
    explicit LockedByOtherProcess(const std::string& path);
    ~LockedByOtherProcess();
    LockedByOtherProcess(const LockedByOtherProcess&) = delete;
    LockedByOtherProcess& operator=(const LockedByOtherProcess&) = delete;

private:
    void stop();

    pid_t pid_ = -1;
    int release_ = -1;
};

}  // namespace kelvane::test
