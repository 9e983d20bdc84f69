/*
 * Holds this vendor's ordered table of pin-name patterns and pin kinds, which intelPinKinds
 * returns as a span. The array has static storage, so the span stays valid for the whole run.
 * Beyond the order already noted, *REFCLK* sits ahead of the configuration and I/O rules, and CLK*
 * is last, after every I/O pattern. Both DATA#* and DATA[#*] map to boot data, so the bracketed
 * and plain spellings land alike. A new rule must go in at the place where it should take
 * precedence over the ones after it.
 */
#include "IntelPinKinds.h"

namespace kelvane {
namespace {

using namespace pinkind;

// First match wins: grounds and references before supplies (VREFB1N0 is an
// input, ADCGND a ground), resistors before the processor's I/O (HPS_RZQ_0).
const PinKindRule kIntelPinKinds[] = {
    PinKindRule{"NC", kNoConnect},
    PinKindRule{"DNU", kNoConnect},
    PinKindRule{"NO CONNECT*", kNoConnect},
    PinKindRule{"*GND*", kGround},      // GND, GNDA_PLL1, GXB_GND, ADCGND, REFGND
    PinKindRule{"*VREF*", kReference},  // VREFB1N0, ADC_VREF
    PinKindRule{"VCC*", kSupply},       // VCCIO2A, VCCPD, VCCA_PLL, VCCL_HPS
    PinKindRule{"RREF*", kResistor},
    PinKindRule{"*RZQ*", kResistor},
    PinKindRule{"RUP*", kResistor},
    PinKindRule{"RDN*", kResistor},
    PinKindRule{"TEMPDIODE*", kTemperatureDiode},
    PinKindRule{"ANAIN*", kAnalogInput},
    PinKindRule{"GXB_TX*", kTransmit},
    PinKindRule{"*_TX_CH*", kTransmit},
    PinKindRule{"GXB_RX*", kReceive},
    PinKindRule{"*_RX_CH*", kReceive},
    PinKindRule{"*REFCLK*", kClock},
    PinKindRule{"PLL*CLKOUT*", kClockOut},
    PinKindRule{"NCONFIG", kConfigIn},
    PinKindRule{"NSTATUS", kConfigOpenDrain},
    PinKindRule{"CONF_DONE", kConfigOpenDrain},
    PinKindRule{"INIT_DONE", kConfigOut},
    PinKindRule{"MSEL*", kConfigIn},
    PinKindRule{"DCLK", kConfigBoth},
    PinKindRule{"NCE", kConfigIn},
    PinKindRule{"NCEO", kConfigOut},
    PinKindRule{"DATA#*", kBootData},
    PinKindRule{"DATA[#*]", kBootData},
    PinKindRule{"ASDO", kBootOut},
    PinKindRule{"NCSO", kBootOut},
    PinKindRule{"TCK", kConfigIn},
    PinKindRule{"TMS", kConfigIn},
    PinKindRule{"TDI", kConfigIn},
    PinKindRule{"TRST", kConfigIn},
    PinKindRule{"TDO", kConfigOut},
    PinKindRule{"IO", kIo},
    PinKindRule{"IO3V*", kIo},
    PinKindRule{"DIFFIO*", kIo},
    PinKindRule{"UIB_DQ*", kIo},
    PinKindRule{"HPS_*", kIo},
    PinKindRule{"SDM_IO*", kIo},
    PinKindRule{"CLK*", kClock},
};

}  // namespace

// Returns a view of the static table in its listed order, which is the order the rules are meant
// to be tried in.
std::span<const PinKindRule> intelPinKinds()
{
    return kIntelPinKinds;
}

}  // namespace kelvane
