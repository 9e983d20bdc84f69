#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvane::fuzz {

// From here on every read of this program takes a few bytes at most, in pieces
// whose sizes follow from these bytes, so that a run repeats for the same input.
void splitReadsFor(const std::uint8_t* data, std::size_t size);

}  // namespace kelvane::fuzz
