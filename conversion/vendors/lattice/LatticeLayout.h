#pragma once

#include <cstddef>

#include "LatticeProfile.h"
#include "layouts/vendors/PackageTable.h"

namespace kelvane {

class LineLookahead;

// Lattice's comma-separated table, a column of balls per package.
struct LatticeLayout {
    static constexpr PinoutLayout kLayout{"Lattice comma-separated layout"};
    struct Rows : PackageTable {
        using PackageTable::PackageTable;
    };
    static LayoutClaim<Rows> claim(LineLookahead& lines, std::size_t index);
};

}  // namespace kelvane
