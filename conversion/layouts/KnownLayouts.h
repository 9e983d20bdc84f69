#pragma once

#include "LayoutList.h"
#include "TabStopLayout.h"
#include "TitledLayout.h"
#include "vendors/GowinLayout.h"
#include "vendors/IntelDedicatedLayout.h"
#include "vendors/IntelPerPackageLayout.h"
#include "vendors/IntelSideBySideLayout.h"
#include "vendors/LatticeLayout.h"
#include "vendors/LatticeTabLayout.h"
#include "vendors/PolarFireLayout.h"

namespace kelvane {

// Every layout recognised by its title, in the order each line is offered to
// them. A new layout is a type with Rows and claim, and a place in this list.
using KnownLayouts = LayoutList<TabStopLayout, TitledLayout, IntelSideBySideLayout, IntelPerPackageLayout,
    IntelDedicatedLayout, LatticeLayout, LatticeTabLayout, GowinLayout, PolarFireLayout>;

}  // namespace kelvane
