#pragma once

#include <span>

#include "kicad/VendorPinRules.h"

namespace kelvane {

// Gowin's pin naming, first match first.
std::span<const PinKindRule> gowinPinKinds();

}  // namespace kelvane
