#pragma once

#include <string_view>

#include "kicad/PinClassifier.h"

namespace kelvane {

// Types a pin from its name alone, by the naming of FPGA package pins: I/O and
// multiplexed I/O, supplies and grounds, transceiver lanes and clocks, memory,
// configuration and JTAG pins. Case and footnote marks (NC (Note 3)) do not matter.
PinClass classifyPin(std::u16string_view name);

}  // namespace kelvane
