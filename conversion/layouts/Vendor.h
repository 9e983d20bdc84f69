#pragma once

namespace kelvane {

struct VendorProfile;

// Whose naming a file's pins follow, as the layout that read it tells: the
// symbol writer asks that vendor's profile (kicad/VendorProfile.h), which the
// vendor's folder under vendors/ fills in.
using Vendor = const VendorProfile*;

// The vendor of the layouts that name none (tab, titled, tab-stop).
extern const VendorProfile kXilinxProfile;
inline constexpr Vendor kPlainVendor = &kXilinxProfile;

}  // namespace kelvane
