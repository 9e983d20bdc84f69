#pragma once

#include <span>

#include "kicad/VendorPinRules.h"

namespace kelvane {

// Intel's pin naming, first match first.
std::span<const PinKindRule> intelPinKinds();

}  // namespace kelvane
