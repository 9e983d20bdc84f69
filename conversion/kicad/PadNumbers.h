#pragma once

#include <optional>
#include <vector>

#include "SymbolPinCollector.h"

namespace kelvane {

// Leaded packages (TQG144) number their pins P1..Pn in the vendor's files, while
// footprints number their pads 1..n: the pins renumbered so, when every number is
// P and digits; nothing when any is not.
std::optional<std::vector<CollectedPin>> withPadNumbers(const std::vector<CollectedPin>& pins);

}  // namespace kelvane
