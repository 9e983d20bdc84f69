#pragma once

#include <cstdint>
#include <functional>

namespace kelvane::sheets {

// How a child process ended: by exit with a code, or by a signal.
struct ChildEnd {
    bool signalled = false;
    int code = 0;  // the exit code, or the number of the signal
};

// The exit code of a child whose work raised an exception.
inline constexpr int kUncaughtExit = 125;

// Runs work in a forked child, which ends with _exit(work()), is stopped by
// SIGALRM after limitSeconds and killed when the parent dies, and waits for
// it. Its address space may grow by growthLimit bytes beyond what it has from
// the parent (0: as the parent's limits allow), allocations past that failing.
// The child shares the parent's memory as it was at the fork and its
// descriptors: what it gives back goes through a file made before the call.
// Raises std::system_error when no child can be made.
ChildEnd runInChild(const std::function<int()>& work, unsigned limitSeconds, std::uint64_t growthLimit = 0);

// False in a build under a sanitizer, whose own reservations a bound on the
// address space would stop: growthLimit is then not applied.
bool childGrowthIsBounded() noexcept;

}  // namespace kelvane::sheets
