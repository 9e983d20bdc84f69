#include "ReplacedFiles.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <new>

namespace kelvane {
namespace {

// Entries are made as writers need them and never freed, so that a handler may
// walk the list at any moment: one is taken by one writer, filled, and only then
// marked ready, so a handler never reads a name half written. A free entry is
// taken again by the next name that fits it; a file of thousands of packages has
// as many entries as it ever had new files at once.
enum EntryState : int { Free, Taken, Ready };

struct Entry {
    std::atomic<int> state{Taken};
    std::atomic<Entry*> next{nullptr};
    std::size_t capacity = 0;
    char* path = nullptr;
};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<Entry*>::is_always_lock_free);

std::atomic<Entry*> entries{nullptr};

// Room for most names, so that an entry serves the names of the files after it.
constexpr std::size_t kLeastCapacity = 256;

void fill(Entry& entry, const std::string& nativePath) noexcept
{
    std::memcpy(entry.path, nativePath.c_str(), nativePath.size() + 1);
    entry.state.store(Ready);
}

extern "C" void removeAndEnd(int signal)
{
    removeReplacementsNow();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

bool registerReplacement(const std::string& nativePath) noexcept
{
    for (Entry* entry = entries.load(); entry; entry = entry->next.load()) {
        if (entry->capacity <= nativePath.size())
            continue;
        int expected = Free;
        if (entry->state.compare_exchange_strong(expected, Taken)) {
            fill(*entry, nativePath);
            return true;
        }
    }
    auto* entry = new (std::nothrow) Entry;
    if (!entry)
        return false;
    entry->capacity = std::max(kLeastCapacity, nativePath.size() + 1);
    entry->path = new (std::nothrow) char[entry->capacity];
    if (!entry->path) {
        delete entry;
        return false;
    }
    fill(*entry, nativePath);
    Entry* head = entries.load();
    do
        entry->next.store(head);
    while (!entries.compare_exchange_weak(head, entry));
    return true;
}

void forgetReplacement(const std::string& nativePath) noexcept
{
    for (Entry* entry = entries.load(); entry; entry = entry->next.load()) {
        if (entry->state.load() == Ready && nativePath == entry->path) {
            entry->state.store(Free);
            return;
        }
    }
}

void removeReplacementsNow() noexcept
{
    for (Entry* entry = entries.load(); entry; entry = entry->next.load()) {
        if (entry->state.load() == Ready)
            ::unlink(entry->path);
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
