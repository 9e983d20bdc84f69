#pragma once

#include <string>

namespace kelvane::test {

// A made-up pinout file in the plain tab layout, shaped like a large FPGA package:
// numbered I/O banks with their ground and VCCO runs, core supplies, transceiver
// quads with their analog supplies, a configuration bank and unconnected pins,
// every pin with a ball number of its own. About 70 pins a bank and 32 a quad.
std::string packagePinout(int ioBanks, int transceiverQuads);

// A pinout file of two heading lines and the given number of pin rows in banks of
// 40, each bank followed by GND and VCCO pins, ending in CR LF.
std::string pinoutWithRows(int rows);

}  // namespace kelvane::test
