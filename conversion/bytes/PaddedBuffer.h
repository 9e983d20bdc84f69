#pragma once

#include <cstddef>

#include "PaddedView.h"

namespace kelvane {

// Memory for bytes, of a size that can change, with kReadPadding bytes more
// after it.
class PaddedBuffer {
public:
    PaddedBuffer() = default;
    ~PaddedBuffer() { reset(); }
    PaddedBuffer(const PaddedBuffer&) = delete;
    PaddedBuffer& operator=(const PaddedBuffer&) = delete;

    // Room for size bytes, those held kept up to it; false, the buffer as it
    // was, when the memory can't be had. A large block may move by being
    // remapped, without a copy and without the old and the new one held at once.
    bool resize(std::size_t size) noexcept;
    // Frees the memory.
    void reset() noexcept;

    char* data() noexcept { return bytes_; }
    const char* data() const noexcept { return bytes_; }
    // Bytes [from, from + count) of the room asked for last.
    PaddedView view(std::size_t from, std::size_t count) const noexcept
    {
        return bytes_ ? PaddedView(bytes_ + from, count) : PaddedView();
    }

private:
    char* bytes_ = nullptr;
};

}  // namespace kelvane
