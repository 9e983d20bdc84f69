/*
 * Exposes the Microchip vendor profile that PolarFireLayout's rows name as their vendor.
 */
#pragma once

#include "layouts/Vendor.h"

namespace kelvane {

extern const VendorProfile kMicrochipProfile;

}  // namespace kelvane
