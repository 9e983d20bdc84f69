#pragma once

#include <cstddef>

namespace kelvane::test {

// What the program took through operator new while one of these was alive: the
// bytes asked for in all, and the most held at once above what was held when it
// began. Memory taken otherwise (malloc, realloc) is not in it.
class AllocationCount {
public:
    AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    std::size_t total() const;
    std::size_t peak() const;

private:
    std::size_t totalAtStart_;
    std::size_t liveAtStart_;
};

}  // namespace kelvane::test
