#pragma once

#include "gowin/GowinLayout.h"
#include "intel/IntelDedicatedLayout.h"
#include "intel/IntelPerPackageLayout.h"
#include "intel/IntelSideBySideLayout.h"
#include "lattice/LatticeLayout.h"
#include "lattice/LatticeTabLayout.h"
#include "layouts/LayoutList.h"
#include "layouts/TabStopLayout.h"
#include "layouts/TitledLayout.h"
#include "microchip/PolarFireLayout.h"

namespace kelvane {

// Every layout recognised by its title, in the order each line is offered to
// them. A new layout is a type with Rows and claim, and a place in this list.
using KnownLayouts = LayoutList<TabStopLayout, TitledLayout, IntelSideBySideLayout, IntelPerPackageLayout,
    IntelDedicatedLayout, LatticeLayout, LatticeTabLayout, GowinLayout, PolarFireLayout>;

}  // namespace kelvane
