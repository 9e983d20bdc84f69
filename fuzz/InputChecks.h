#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvane::fuzz {

// Feeds the bytes, as a pinout file, through the line reader and through a whole
// conversion, and checks what comes out against what any input must give; the
// pins converted go on through the symbol library's layout and writer. A
// finding aborts with its reason on standard error.
void checkInput(const std::uint8_t* data, std::size_t size);

}  // namespace kelvane::fuzz
