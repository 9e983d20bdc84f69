#pragma once

#include <string_view>

#include "layouts/Vendor.h"

namespace kelvane {

struct PartFamily {
    std::u16string_view vendor;  // "Xilinx", "Intel", "Lattice"
    std::u16string_view name;    // "Artix-7"; empty for a part of no family known
    // The vendor's packaging and pinout guide of the family, else the vendor's page
    // of pinout documents.
    std::u16string_view document;
};

// A family of a vendor's parts, known by the start of their names.
struct FamilyRule {
    std::u16string_view prefix;
    std::u16string_view name;
    std::u16string_view document;
};

// The family of a part by the start of its name (XC7A35T is an Artix-7).
PartFamily partFamily(std::u16string_view part, Vendor vendor);

}  // namespace kelvane
