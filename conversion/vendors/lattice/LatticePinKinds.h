#pragma once

#include <span>

#include "kicad/VendorPinRules.h"

namespace kelvane {

// Lattice's pin naming, first match first.
std::span<const PinKindRule> latticePinKinds();

}  // namespace kelvane
