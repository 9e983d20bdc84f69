/*
 * Declares the vendor profile that is defined, with its tables and bank rule, in the matching
 * source file.
 */
#pragma once

#include "layouts/Vendor.h"

namespace kelvane {

extern const VendorProfile kGowinProfile;

}  // namespace kelvane
