#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kicad/OrderingCode.h"

namespace kelvane {

// Family, voltage option and density, then the package code and pin count:
// GW1N-LV1LQ144x for the GW1N-1 in LQ144.
std::optional<OrderingCode> gowinOrderingCode(std::u16string_view device, std::u16string_view package);

// The table's parts and packages, as the files name them.
std::vector<std::u16string_view> gowinParts();
std::vector<std::u16string_view> gowinPackages();

}  // namespace kelvane
