#include "ChildProcess.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <system_error>

// A program that hosts the reader may define this, to undo in the child what
// it set up for itself (the fuzzer does: its crash report is not the child's).
extern "C" void kelvane_child_started() __attribute__((weak));

namespace kelvane::sheets {
namespace {

// Handlers a host installed (a sanitizer's, a fuzzer's, a timer's) would take
// the child's death as their own; the parent tells it instead.
void restoreDefaultSignals()
{
    sigset_t deadly;
    sigemptyset(&deadly);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM}) {
        std::signal(signal, SIG_DFL);
        sigaddset(&deadly, signal);
    }
    sigprocmask(SIG_UNBLOCK, &deadly, nullptr);
}

// The sanitizers reserve terabytes of address space up front and map more as
// they go: a bound on it would stop them, not the reader.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

bool childGrowthIsBounded() noexcept
{
    return !kSanitized;
}

namespace {

// The address space the child has from its parent (a dialog's libraries and
// threads' stacks included) plus growth: past it, allocation fails.
void boundGrowth(std::uint64_t growth)
{
    if (growth == 0 || kSanitized)
        return;
    unsigned long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    if (pages == 0)
        return;
    rlimit bound{};
    if (::getrlimit(RLIMIT_AS, &bound) != 0)
        return;
    const rlim_t wanted = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + growth;
    if (bound.rlim_cur == RLIM_INFINITY || wanted < bound.rlim_cur) {
        bound.rlim_cur = bound.rlim_max == RLIM_INFINITY || wanted < bound.rlim_max ? wanted : bound.rlim_max;
        ::setrlimit(RLIMIT_AS, &bound);
    }
}

[[noreturn]] void runChild(const std::function<int()>& work, unsigned limitSeconds, std::uint64_t growth, pid_t parent)
{
    // A converter stopped while the child reads takes the child with it; one
    // that was gone before the child could ask for that leaves it an orphan.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(kUncaughtExit);
    restoreDefaultSignals();
    boundGrowth(growth);
    if (kelvane_child_started)
        kelvane_child_started();
    ::alarm(limitSeconds);
    int code = kUncaughtExit;
    try {
        code = work();
    } catch (...) {
    }
    // Not exit(): the parent's atexit work and stdio buffers are the parent's.
    ::_exit(code);
}

}  // namespace

ChildEnd runInChild(const std::function<int()>& work, unsigned limitSeconds, std::uint64_t growthLimit)
{
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0)
        runChild(work, limitSeconds, growthLimit, parent);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "waitpid");
    }
    if (WIFSIGNALED(status))
        return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

}  // namespace kelvane::sheets
