#include "LatticePinKinds.h"

namespace kelvane {
namespace {

using namespace pinkind;

const PinKindRule kLatticePinKinds[] = {
    PinKindRule{"NC", kNoConnect},
    PinKindRule{"RESERVED*", kNoConnect},
    PinKindRule{"*GND*", kGround},
    PinKindRule{"VSS*", kGround},
    PinKindRule{"VCC*", kSupply},
    PinKindRule{"VPP*", kSupply},
    PinKindRule{"HDTX*", kTransmit},
    PinKindRule{"HDRX*", kReceive},
    PinKindRule{"*REFCLK*", kClock},
    PinKindRule{"PROGRAMN", kConfigIn},
    PinKindRule{"INITN", kConfigOpenDrain},
    PinKindRule{"DONE", kConfigOpenDrain},
    PinKindRule{"CDONE", kConfigOpenDrain},
    PinKindRule{"CCLK", kConfigBoth},
    PinKindRule{"CFG_*", kConfigIn},
    PinKindRule{"CRESET_B", kConfigIn},
    PinKindRule{"TCK", kConfigIn},
    PinKindRule{"TMS", kConfigIn},
    PinKindRule{"TDI", kConfigIn},
    PinKindRule{"TDO", kConfigOut},
    PinKindRule{"JTAGEN", kJtagEnable},
    // The SPI flash pins are outputs when the part boots itself and inputs when it is booted.
    PinKindRule{"MCLK", kBootBoth},
    PinKindRule{"SN", kBootBoth},
    PinKindRule{"SI", kBootBoth},
    PinKindRule{"SO", kBootBoth},
    // I/O pads by their edge, left, right, top and bottom (PL2A, iCE40's IOL_2A),
    // and the clock inputs that are user I/O too.
    PinKindRule{"IOL_*", kIo},
    PinKindRule{"IOR_*", kIo},
    PinKindRule{"IOT_*", kIo},
    PinKindRule{"IOB_*", kIo},
    PinKindRule{"PL#*", kIo},
    PinKindRule{"PR#*", kIo},
    PinKindRule{"PT#*", kIo},
    PinKindRule{"PB#*", kIo},
    PinKindRule{"PCLKT*", kIo},
    PinKindRule{"PCLKC*", kIo},
};

}  // namespace

std::span<const PinKindRule> latticePinKinds()
{
    return kLatticePinKinds;
}

}  // namespace kelvane
