#pragma once

#include "gowin/GowinProfile.h"
#include "intel/IntelProfile.h"
#include "lattice/LatticeProfile.h"
#include "layouts/Vendor.h"
#include "microchip/MicrochipProfile.h"

namespace kelvane {

// Every vendor's profile; each layout names the vendor of the files it reads
// (KnownLayouts.h), and this list is for what is asked of all of them at once.
inline constexpr Vendor kKnownVendors[] = {
    &kXilinxProfile, &kIntelProfile, &kLatticeProfile, &kGowinProfile, &kMicrochipProfile};

}  // namespace kelvane
