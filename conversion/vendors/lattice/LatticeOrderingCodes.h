#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kicad/OrderingCode.h"

namespace kelvane {

// ECP5 and CrossLink-NX: LFE5U-45F-xBG381 (the package's letter code after the
// speed grade); iCE40: ICE40HX8K-CT256. ECP5's files may call the part ECP5U45.
std::optional<OrderingCode> latticeOrderingCode(std::u16string_view device, std::u16string_view package);

// The table's parts and packages, as the files name them.
std::vector<std::u16string_view> latticeParts();
std::vector<std::u16string_view> latticePackages();

}  // namespace kelvane
