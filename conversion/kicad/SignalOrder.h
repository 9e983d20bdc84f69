#pragma once

#include <string_view>

namespace kelvane {

// Orders signal names as a designer reads them down a unit's side: natural order,
// except that the two pins of a differential pair sit together, P above N
// (IO_L1P_T0_14 before IO_L1N_T0_14, MGTXRXP0_115 before MGTXRXN0_115).
// Negative, zero or positive as a orders before, with or after b.
int signalCompare(std::u16string_view a, std::u16string_view b);

// Whether a and b are the two pins of one pair, P and N.
bool samePair(std::u16string_view a, std::u16string_view b);

inline bool signalLess(std::u16string_view a, std::u16string_view b)
{
    return signalCompare(a, b) < 0;
}

}  // namespace kelvane
