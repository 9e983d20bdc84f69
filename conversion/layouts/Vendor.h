#pragma once

namespace kelvane {

// Whose naming a file's pins follow, as the layout that read it tells: the
// symbol writer types pins by that vendor's rules.
enum class Vendor { Xilinx, Intel, Lattice, Gowin, Microchip };

}  // namespace kelvane
