#pragma once

#include <span>

#include "kicad/VendorPinRules.h"

namespace kelvane {

// Microchip's pin naming, first match first.
std::span<const PinKindRule> microchipPinKinds();

}  // namespace kelvane
