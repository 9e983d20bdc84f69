/*
 * Holds the table of pin-name patterns and pin kinds that microchipPinKinds hands out as a span;
 * the array has static storage, so the span stays valid for the whole run. The transceiver
 * patterns have wildcards on both sides of _RX and _TX, so they take any name that holds those,
 * lane number included.
 */
#include "MicrochipPinKinds.h"

namespace kelvane {
namespace {

using namespace pinkind;

// Transceiver names hold their lane: XCVR_0_RX0_P, XCVR_0A_REFCLK_P.
const PinKindRule kMicrochipPinKinds[] = {
    PinKindRule{"NC", kNoConnect},
    PinKindRule{"VSS*", kGround},
    PinKindRule{"VREF*", kReference},
    PinKindRule{"VDD*", kSupply},
    PinKindRule{"VPP*", kSupply},
    PinKindRule{"*REFCLK*", kClock},
    PinKindRule{"*_RX*", kReceive},
    PinKindRule{"*_TX*", kTransmit},
    PinKindRule{"TCK", kConfigIn},
    PinKindRule{"TMS", kConfigIn},
    PinKindRule{"TDI", kConfigIn},
    PinKindRule{"TRSTB", kConfigIn},
    PinKindRule{"TDO", kConfigOut},
    PinKindRule{"DEVRST_N", kConfigIn},
    PinKindRule{"FF_EXIT_N", kConfigIn},
    PinKindRule{"HSIO#*", kIo},
    PinKindRule{"GPIO#*", kIo},
    PinKindRule{"MSSIO#*", kIo},
};

}  // namespace

std::span<const PinKindRule> microchipPinKinds()
{
    return kMicrochipPinKinds;
}

}  // namespace kelvane
