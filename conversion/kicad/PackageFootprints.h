#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layouts/Vendor.h"

namespace kelvane {

struct PackageFootprint {
    std::u16string_view footprint;  // KiCad's own, LIBRARY:NAME; empty where it has none
    std::u16string filter;          // matches that footprint and none of another kind
};

// The footprint of a vendor's package, named as the files name it (CABGA381,
// CSG324, TQFP144). A package KiCad has no footprint for gets a filter that only
// a footprint named after the vendor and the package would match.
PackageFootprint packageFootprint(Vendor vendor, std::u16string_view package);

// The packages the table gives a footprint, each with its vendor.
std::vector<std::pair<Vendor, std::u16string_view>> footprintPackages();

}  // namespace kelvane
