#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kicad/OrderingCode.h"

namespace kelvane {

// Cyclone IV E and Cyclone V E: the package by its kind and size code, 5CEBA2F23x
// for F484; FLEX 10K: the package letter, temperature and pin count, EPF10K10Tx144
// for a 144-Pin TQFP.
std::optional<OrderingCode> intelOrderingCode(std::u16string_view device, std::u16string_view package);

// The table's parts and packages, as the files name them.
std::vector<std::u16string_view> intelParts();
std::vector<std::u16string_view> intelPackages();

}  // namespace kelvane
