#pragma once

#include <cstddef>

#include "IntelProfile.h"
#include "layouts/vendors/PackageTable.h"

namespace kelvane {

class LineLookahead;

// Intel's table of one package, repeated for each package in the file.
struct IntelPerPackageLayout {
    static constexpr PinoutLayout kLayout{"Intel table-per-package layout"};
    struct Rows : PackageTable {
        using PackageTable::PackageTable;
    };
    static LayoutClaim<Rows> claim(LineLookahead& lines, std::size_t index);
};

}  // namespace kelvane
