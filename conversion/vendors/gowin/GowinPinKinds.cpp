/*
 * Holds this vendor's ordered table of pin-name patterns and pin kinds, which gowinPinKinds hands
 * out as a span. The array has static storage, so the span stays valid for the whole run. NC,
 * ground and supply rules come first, the configuration and JTAG names next, and the four I/O edge
 * patterns last.
 */
#include "GowinPinKinds.h"

namespace kelvane {
namespace {

using namespace pinkind;

// Ground patterns (VSS*, *GND*) are listed before VCC*; a new rule goes where its place in the
// order gives the kind wanted.
const PinKindRule kGowinPinKinds[] = {
    PinKindRule{"NC", kNoConnect},
    PinKindRule{"VSS*", kGround},
    PinKindRule{"*GND*", kGround},
    PinKindRule{"VCC*", kSupply},
    PinKindRule{"TCK", kConfigIn},
    PinKindRule{"TMS", kConfigIn},
    PinKindRule{"TDI", kConfigIn},
    PinKindRule{"TDO", kConfigOut},
    PinKindRule{"RECONFIG_N", kConfigIn},
    PinKindRule{"DONE", kConfigOpenDrain},
    PinKindRule{"READY", kConfigBoth},
    PinKindRule{"MODE*", kConfigIn},
    // I/O pads by their edge, as in "IOB10A/GCLKT_5".
    PinKindRule{"IOL#*", kIo},
    PinKindRule{"IOR#*", kIo},
    PinKindRule{"IOT#*", kIo},
    PinKindRule{"IOB#*", kIo},
};

}  // namespace

std::span<const PinKindRule> gowinPinKinds()
{
    return kGowinPinKinds;
}

}  // namespace kelvane
