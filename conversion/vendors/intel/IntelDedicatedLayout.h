#pragma once

#include <cstddef>

#include "IntelProfile.h"
#include "layouts/vendors/PackageTable.h"

namespace kelvane {

class LineLookahead;

// Intel's list of dedicated pins, a column of pin numbers per package.
struct IntelDedicatedLayout {
    static constexpr PinoutLayout kLayout{"Intel dedicated-pins layout"};
    struct Rows : PackageTable {
        using PackageTable::PackageTable;
    };
    static LayoutClaim<Rows> claim(LineLookahead& lines, std::size_t index);
};

}  // namespace kelvane
