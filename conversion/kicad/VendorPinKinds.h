#pragma once

#include <optional>
#include <string_view>

#include "PinClassifier.h"
#include "layouts/Vendor.h"

namespace kelvane {

// Types a pin by the naming of the vendor whose file it came from.
PinClass classifyPin(std::u16string_view name, Vendor vendor);

// The type a vendor's own pin-type column gives: iCE40's "Pin Type" (PIO, GBIN,
// VCCIO, GND, NC, ...) or Microchip's "Direction" (I, O, I/O, HSI, HSO); nothing
// for a value that leaves the pin to its name (CONFIG, N/A, empty, unknown).
std::optional<PinClass> classifyVendorPinType(std::u16string_view value);

// Types a pin by its vendor's pin-type column where it states one, else by its
// name. A name the rules know keeps its rule and place, for the units, when the
// column agrees on the place.
PinClass classifyPin(std::u16string_view name, std::u16string_view vendorType, Vendor vendor);

}  // namespace kelvane
