/*
 * Replaces the global operator new and delete so that each block comes from malloc with its size
 * stored in a header in front of it. That header feeds global counts of bytes handed out, bytes
 * live, and the peak of live bytes. AllocationCount records the total and live bytes when it is
 * built and reports the change since then. The peak is shared, and each constructor resets it, so
 * a counter built later restarts the peak of any earlier one still alive.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The program's operator new and delete, replaced to count what they hand out;
// each block keeps its size in a header of the largest fundamental alignment.
namespace {

// The header is as large as the largest fundamental alignment, so the pointer handed back past it
// keeps malloc's alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<std::size_t> totalBytes{0};
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* take(std::size_t size)
{
    void* const block = std::malloc(size + kHeader);
    if (!block)
        return nullptr;
    *static_cast<std::size_t*>(block) = size;
    totalBytes += size;
    const std::size_t live = liveBytes += size;
    std::size_t peak = peakBytes.load();
    // Raises the peak only while live is higher. A failed compare_exchange_weak reloads peak, so
    // concurrent allocations keep the largest value.
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {}
    return static_cast<char*>(block) + kHeader;
}

void give(void* pointer) noexcept
{
    if (!pointer)
        return;
    // Steps back over the header to read the size and to free the whole block.
    void* const block = static_cast<char*>(pointer) - kHeader;
    liveBytes -= *static_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size)
{
    if (void* const pointer = take(size))
        return pointer;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return take(size);
}
void operator delete(void* pointer) noexcept
{
    give(pointer);
}
void operator delete[](void* pointer) noexcept
{
    give(pointer);
}
// The size argument is ignored; the size in the header is what gets subtracted.
void operator delete(void* pointer, std::size_t) noexcept
{
    give(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    give(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    give(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    give(pointer);
}

namespace kelvane::test {

AllocationCount::AllocationCount()
    : totalAtStart_(totalBytes.load())
    , liveAtStart_(liveBytes.load())
{
    // Starts the peak at the current live bytes, so peak() counts only growth from this point.
    peakBytes = liveAtStart_;
}

std::size_t AllocationCount::total() const
{
    return totalBytes.load() - totalAtStart_;
}

std::size_t AllocationCount::peak() const
{
    const std::size_t peak = peakBytes.load();
    // With 1000 bytes live at the start and at most 5000 later, peak() gives 4000. A peak that
    // never rose above the start gives 0.
    return peak > liveAtStart_ ? peak - liveAtStart_ : 0;
}

}  // namespace kelvane::test
