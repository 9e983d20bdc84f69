#pragma once

#include <cstddef>

namespace kelvane {

// Stores the leading run of characters U+0001..U+00FF among the count at from
// as bytes at to, each the code of its character, and returns its length.
std::size_t narrowToBytes(const char16_t* from, std::size_t count, char* to);

}  // namespace kelvane
