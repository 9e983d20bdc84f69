#pragma once

#include <string>
#include <string_view>

#include "layouts/Vendor.h"

namespace kelvane {

struct PackageFootprint {
    std::u16string_view footprint;  // KiCad's own, LIBRARY:NAME; empty where it has none
    std::u16string filter;          // matches that footprint and none of another kind
};

// A row of a vendor's footprint table: its package, as the files name it.
struct FootprintRow {
    std::u16string_view package;
    std::u16string_view footprint;
    std::u16string_view filter;
};

// The footprint of a vendor's package, named as the files name it (CABGA381,
// CSG324, TQFP144). A package KiCad has no footprint for gets a filter that only
// a footprint named after the vendor and the package would match.
PackageFootprint packageFootprint(Vendor vendor, std::u16string_view package);

}  // namespace kelvane
