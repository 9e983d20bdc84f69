#pragma once

#include <string>
#include <vector>

#include "UnitLayout.h"
#include "layouts/Vendor.h"

namespace kelvane {

// How a symbol's pins are divided into units.
enum class UnitDivision {
    Structure,  // by the part's banks, transceivers, configuration, power and ground
    Groups,     // one unit per pin group of the CSV, as the CSV lists them
};

struct SymbolUnit {
    std::u16string name;  // "Bank 14", "Quad 224", "Config", "Power 2", ...
    std::vector<UnitPin> pins;
};

// A KiCad librarian's unit shows no more pins than this; more power or ground pins
// are split over further units. Stacked pins of one name show as one.
inline constexpr std::size_t kMostPowerPinsPerUnit = 100;

// Divides typed pins (in file order) into units. By structure: a unit per I/O bank
// with the bank's own supplies and references, per transceiver quad or block, per
// processor bank, then one for configuration and dedicated pins, the supplies and
// the grounds; unconnected pins hidden in a unit that has visible ones. By groups:
// a unit per CSV group, labelled by what its pins are.
std::vector<SymbolUnit> divideIntoUnits(const std::vector<UnitPin>& pins, Vendor vendor, UnitDivision division);

}  // namespace kelvane
