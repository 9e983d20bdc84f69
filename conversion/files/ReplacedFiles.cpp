#include "ReplacedFiles.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace kelvane {
namespace {

// A slot is taken by one writer, filled, and only then marked ready, so that a
// handler never reads a name half written. A file of many packages has a writer
// open for each.
constexpr int kSlots = 64;
enum SlotState : int { Free, Taken, Ready };

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free);

Slot slots[kSlots];

extern "C" void removeAndEnd(int signal)
{
    removeReplacementsNow();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

bool registerReplacement(const std::string& nativePath) noexcept
{
    if (nativePath.size() >= PATH_MAX)
        return false;
    for (Slot& slot : slots) {
        int expected = Free;
        if (slot.state.compare_exchange_strong(expected, Taken)) {
            std::memcpy(slot.path, nativePath.c_str(), nativePath.size() + 1);
            slot.state.store(Ready);
            return true;
        }
    }
    return false;
}

void forgetReplacement(const std::string& nativePath) noexcept
{
    for (Slot& slot : slots) {
        if (slot.state.load() == Ready && nativePath == slot.path) {
            slot.state.store(Free);
            return;
        }
    }
}

void removeReplacementsNow() noexcept
{
    for (Slot& slot : slots) {
        if (slot.state.load() == Ready)
            ::unlink(slot.path);
    }
}

void removeReplacementsOnSignals() noexcept
{
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction previous {};
        // A signal the caller's parent chose to ignore stays ignored, as shells expect.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace kelvane
