#pragma once

#include <string>
#include <vector>

#include "UnitLayout.h"

namespace kelvane {

// What a unit's body says its group is, from its pins in file order: "Bank 14" for
// signals of a numbered bank, "NC" for unconnected pins, the name for supplies,
// grounds and any other pin. Banks come first; past three parts, or past the
// characters a pin name shows, the rest is "...".
// Pins that say nothing (no name, no bank) are labelled by their group, "Gate-C".
std::u16string unitLabel(const std::vector<UnitPin>& pins);

}  // namespace kelvane
