#pragma once

#include <string_view>

namespace kelvane {

// Orders names as people read them: a run of digits counts by its value, so IO_L2
// comes before IO_L10, and letters compare without regard to ASCII case. Names that
// differ only in leading zeros or case still have a fixed order.
// Negative, zero or positive as a orders before, with or after b.
int naturalCompare(std::u16string_view a, std::u16string_view b);

inline bool naturalLess(std::u16string_view a, std::u16string_view b)
{
    return naturalCompare(a, b) < 0;
}

}  // namespace kelvane
