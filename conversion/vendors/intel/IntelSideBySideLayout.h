#pragma once

#include <cstddef>

#include "IntelProfile.h"
#include "layouts/vendors/PackageTable.h"

namespace kelvane {

class LineLookahead;

// Intel's table with the packages side by side, a column each.
struct IntelSideBySideLayout {
    static constexpr PinoutLayout kLayout{"Intel packages side-by-side layout"};
    struct Rows : PackageTable {
        using PackageTable::PackageTable;
    };
    static LayoutClaim<Rows> claim(LineLookahead& lines, std::size_t index);
};

}  // namespace kelvane
