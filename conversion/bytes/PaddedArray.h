#pragma once

#include <cstddef>

#include "PaddedView.h"

namespace kelvane {

// Room for a text of up to Size bytes, with its padding, in place.
template <std::size_t Size>
class PaddedArray {
public:
    char* data() noexcept { return bytes_; }
    // The first size bytes (at most Size).
    PaddedView view(std::size_t size) const noexcept { return PaddedView(bytes_, size); }

private:
    char bytes_[Size + kReadPadding] = {};
};

}  // namespace kelvane
