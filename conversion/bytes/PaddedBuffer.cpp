#include "PaddedBuffer.h"

#include <cstdlib>

namespace kelvane {

bool PaddedBuffer::resize(std::size_t size) noexcept
{
    char* const moved = static_cast<char*>(std::realloc(bytes_, size + kReadPadding));
    if (moved == nullptr)
        return false;
    bytes_ = moved;
    return true;
}

void PaddedBuffer::reset() noexcept
{
    std::free(bytes_);
    bytes_ = nullptr;
}

}  // namespace kelvane
