#pragma once

#include <cstddef>

#include "LatticeProfile.h"
#include "layouts/vendors/PackageTable.h"

namespace kelvane {

class LineLookahead;

// Lattice's table of balls per package, tab-separated: iCE40 workbooks and the like.
struct LatticeTabLayout {
    static constexpr PinoutLayout kLayout{"Lattice tab-separated layout"};
    struct Rows : PackageTable {
        using PackageTable::PackageTable;
    };
    static LayoutClaim<Rows> claim(LineLookahead& lines, std::size_t index);
};

}  // namespace kelvane
