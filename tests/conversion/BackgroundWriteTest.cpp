#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <vector>

#include "files/BackgroundWrite.h"

namespace kelvane {
namespace {

std::vector<int> processorsAllowedNow()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return {};
    std::vector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed))
            processors.push_back(cpu);
    }
    return processors;
}

// Binds the process to these processors, as taskset binds a command, then exits
// with twice the processors it finds it may use, plus one if it would overlap.
[[noreturn]] void exitWithChoiceBoundTo(const std::vector<int>& processors)
{
    cpu_set_t bound;
    CPU_ZERO(&bound);
    for (const int cpu : processors)
        CPU_SET(cpu, &bound);
    if (::sched_setaffinity(0, sizeof bound, &bound) != 0)
        std::_Exit(100);
    std::_Exit(static_cast<int>(2 * BackgroundWrite::usableProcessors() + (BackgroundWrite::canOverlap() ? 1 : 0)));
}

// The choice is made once in a process, so each binding is looked at in a new
// one: the threadsafe style runs the test again in a fresh process.
TEST(BackgroundWrite, OverlapsOnlyWhereTheProcessMayRunOnTwoProcessors)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<int> allowed = processorsAllowedNow();
    ASSERT_FALSE(allowed.empty());
    EXPECT_EXIT(exitWithChoiceBoundTo({allowed[0]}), testing::ExitedWithCode(2 * 1 + 0), "");
    if (allowed.size() < 2)
        GTEST_SKIP() << "this process may run on one processor only";
    EXPECT_EXIT(exitWithChoiceBoundTo({allowed[0], allowed[1]}), testing::ExitedWithCode(2 * 2 + 1), "");
}

}  // namespace
}  // namespace kelvane
