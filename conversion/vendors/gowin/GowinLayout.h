#pragma once

#include <cstddef>

#include "GowinProfile.h"
#include "layouts/vendors/PackageTable.h"

namespace kelvane {

class LineLookahead;

// Gowin's pin list, a column of pin numbers per package.
struct GowinLayout {
    static constexpr PinoutLayout kLayout{"Gowin pin-list layout"};
    struct Rows : PackageTable {
        using PackageTable::PackageTable;
    };
    static LayoutClaim<Rows> claim(LineLookahead& lines, std::size_t index);
};

}  // namespace kelvane
