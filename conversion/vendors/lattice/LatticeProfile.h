/*
 * Declares the vendor profile that this vendor's two table layouts attach to the files they claim.
 */
#pragma once

#include "layouts/Vendor.h"

namespace kelvane {

extern const VendorProfile kLatticeProfile;

}  // namespace kelvane
