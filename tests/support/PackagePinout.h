#pragma once

#include <string>

namespace kelvane::test {

// A made-up pinout file in the plain tab layout, shaped like a large FPGA package:
// numbered I/O banks with their ground and VCCO runs, core supplies, transceiver
// quads with their analog supplies, a configuration bank and unconnected pins,
// every pin with a ball number of its own. About 70 pins a bank and 32 a quad.
std::string packagePinout(int ioBanks, int transceiverQuads);

}  // namespace kelvane::test
