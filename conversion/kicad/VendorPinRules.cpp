/*
 * Holds each vendor's ordered table of name patterns with the pin kind each pattern gives, and
 * hands out a vendor's table as a span. Patterns are written in upper case because names are
 * upper-cased before matching. Order within a table matters, since the first matching rule wins.
 * Each kind carries a rule name that travels with the pin.
 */
#include "VendorPinRules.h"

#include <array>

namespace kelvane {
namespace {

using namespace pinkind;

// Every kind below places the pin on a side, so it shares a unit with signals. Among the pinkind
// kinds, only no-connect, ground and supply go inside, at the bottom or on top.
constexpr PinClass kReference{ElectricalType::Input, PinPlace::Side, "reference voltage"};
constexpr PinClass kResistor{ElectricalType::Passive, PinPlace::Side, "calibration resistor"};
constexpr PinClass kTemperatureDiode{ElectricalType::Passive, PinPlace::Side, "temperature diode"};
// Intel's ANAIN pins.
constexpr PinClass kAnalogInput{ElectricalType::Input, PinPlace::Side, "analog input"};
// Receive pins are inputs and transmit pins outputs, as seen from the part.
constexpr PinClass kReceive{ElectricalType::Input, PinPlace::Side, "transceiver receive"};
constexpr PinClass kTransmit{ElectricalType::Output, PinPlace::Side, "transceiver transmit"};
// Reference clocks are inputs. Clock outputs, such as names fitting "PLL*CLKOUT*", take the
// separate output kind below.
constexpr PinClass kClock{ElectricalType::Input, PinPlace::Side, "reference clock"};
constexpr PinClass kClockOut{ElectricalType::Output, PinPlace::Side, "clock output"};
constexpr PinClass kConfigIn{ElectricalType::Input, PinPlace::Side, "configuration input"};
// INIT_DONE, NCEO and every vendor's TDO.
constexpr PinClass kConfigOut{ElectricalType::Output, PinPlace::Side, "configuration output"};
// DCLK, CCLK and Gowin's READY use this bidirectional configuration kind.
constexpr PinClass kConfigBoth{ElectricalType::Bidirectional, PinPlace::Side, "configuration, both ways"};
// Status and done pins (NSTATUS, CONF_DONE, INITN, DONE, CDONE) are open drain, unlike the plain
// input and output configuration pins.
constexpr PinClass kConfigOpenDrain{ElectricalType::OpenCollector, PinPlace::Side, "configuration, open drain"};
// The boot flash and JTAG-enable pins share their bank's unit with its I/O, as
// they always have: a rule named "configuration ..." would move them to Config.
constexpr PinClass kBootData{ElectricalType::Bidirectional, PinPlace::Side, "boot data"};
// Intel's ASDO and NCSO take this kind.
constexpr PinClass kBootOut{ElectricalType::Output, PinPlace::Side, "boot flash output"};
constexpr PinClass kBootBoth{ElectricalType::Bidirectional, PinPlace::Side, "boot flash, both ways"};
// Lattice's JTAGEN is typed as an input but keeps a rule name free of "configuration".
constexpr PinClass kJtagEnable{ElectricalType::Input, PinPlace::Side, "JTAG enable"};

// First match wins: grounds and references before supplies (VREFB1N0 is an
// input, ADCGND a ground), resistors before the processor's I/O (HPS_RZQ_0).
constexpr std::array kIntelRules = {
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

// Lattice names, with iCE40's IOL_2A-style pads and its CDONE and CRESET_B pins. RESERVED pins
// count as unconnected, and the SPI flash pins sit between the JTAG rules and the edge I/O
// patterns.
constexpr std::array kLatticeRules = {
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

// In Gowin's table, "VSS*" and "*GND*" both give ground, so their order changes nothing. The JTAG,
// reconfiguration and mode pins come before the edge I/O patterns.
constexpr std::array kGowinRules = {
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

// Transceiver names hold their lane: XCVR_0_RX0_P, XCVR_0A_REFCLK_P.
constexpr std::array kMicrochipRules = {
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

// Returns a view of a vendor's table. The arrays are namespace-scope constants that live for the
// whole program, so the span stays valid after the call.
std::span<const PinKindRule> pinKindRules(Vendor vendor)
{
    switch (vendor) {
    case Vendor::Intel:
        return kIntelRules;
    case Vendor::Lattice:
        return kLatticeRules;
    case Vendor::Gowin:
        return kGowinRules;
    case Vendor::Microchip:
        return kMicrochipRules;
    // Xilinx has no table here and falls through to the empty span.
    case Vendor::Xilinx:
        break;
    }
    // An empty span, for Xilinx or for a value outside the listed cases, holds no rule, so
    // iterating it matches nothing.
    return {};
}

}  // namespace kelvane
