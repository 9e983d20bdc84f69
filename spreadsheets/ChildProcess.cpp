#include "ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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

[[noreturn]] void runChild(const std::function<int()>& work, unsigned limitSeconds)
{
    restoreDefaultSignals();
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

ChildEnd runInChild(const std::function<int()>& work, unsigned limitSeconds)
{
    const pid_t child = ::fork();
    if (child < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0)
        runChild(work, limitSeconds);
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
