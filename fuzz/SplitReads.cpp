#include "SplitReads.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Sizes of the next pieces, one in each four bits.
std::uint64_t pieces = 0;
std::uint64_t nextPieces = 0;

}  // namespace

void kelvane::fuzz::splitReadsFor(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    pieces = nextPieces = hash;
}

// Stands in for the C library's read in this program only: the reader then
// meets the end of what it has read at every place in a line, which inputs of
// a few kilobytes, read whole by one call, never show it.
extern "C" ssize_t read(int fd, void* buffer, size_t count)
{
    using RealRead = ssize_t (*)(int, void*, size_t);
    static const auto realRead = reinterpret_cast<RealRead>(::dlsym(RTLD_NEXT, "read"));
    if (nextPieces == 0)
        nextPieces = pieces | 1;
    const std::size_t piece = 1 + (nextPieces & 0xF);
    nextPieces >>= 4;
    return realRead(fd, buffer, std::min(count, piece));
}
