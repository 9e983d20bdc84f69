#pragma once

#include <cstddef>
#include <string_view>

namespace kelvane {

// Device and package names are a few dozen characters; a longer word names none.
inline constexpr std::size_t kMaxDevicePackageLength = 256;

// The device and package that a header line such as
// "Device/Package xc7a35tcsg324 10/01/2026 09:00:00" names; empty for any other line.
std::string_view statedDevicePackage(std::string_view line);

}  // namespace kelvane
