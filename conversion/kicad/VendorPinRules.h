#pragma once

#include <string_view>

#include "PinClassifier.h"

namespace kelvane {

// The kinds of pin the vendors' tables and pin-type columns give.
namespace pinkind {
inline constexpr PinClass kNoConnect{ElectricalType::NoConnect, PinPlace::Inside, "no connect"};
inline constexpr PinClass kGround{ElectricalType::PowerIn, PinPlace::Bottom, "ground"};
inline constexpr PinClass kSupply{ElectricalType::PowerIn, PinPlace::Top, "supply"};
inline constexpr PinClass kIo{ElectricalType::Bidirectional, PinPlace::Side, "input/output"};
inline constexpr PinClass kInput{ElectricalType::Input, PinPlace::Side, "input, as the vendor's pin type says"};
inline constexpr PinClass kOutput{ElectricalType::Output, PinPlace::Side, "output, as the vendor's pin type says"};
inline constexpr PinClass kReference{ElectricalType::Input, PinPlace::Side, "reference voltage"};
inline constexpr PinClass kResistor{ElectricalType::Passive, PinPlace::Side, "calibration resistor"};
inline constexpr PinClass kTemperatureDiode{ElectricalType::Passive, PinPlace::Side, "temperature diode"};
inline constexpr PinClass kAnalogInput{ElectricalType::Input, PinPlace::Side, "analog input"};
inline constexpr PinClass kReceive{ElectricalType::Input, PinPlace::Side, "transceiver receive"};
inline constexpr PinClass kTransmit{ElectricalType::Output, PinPlace::Side, "transceiver transmit"};
inline constexpr PinClass kClock{ElectricalType::Input, PinPlace::Side, "reference clock"};
inline constexpr PinClass kClockOut{ElectricalType::Output, PinPlace::Side, "clock output"};
inline constexpr PinClass kConfigIn{ElectricalType::Input, PinPlace::Side, "configuration input"};
inline constexpr PinClass kConfigOut{ElectricalType::Output, PinPlace::Side, "configuration output"};
inline constexpr PinClass kConfigBoth{ElectricalType::Bidirectional, PinPlace::Side, "configuration, both ways"};
inline constexpr PinClass kConfigOpenDrain{ElectricalType::OpenCollector, PinPlace::Side, "configuration, open drain"};
// The boot flash and JTAG-enable pins share their bank's unit with its I/O, as
// they always have: a rule named "configuration ..." would move them to Config.
inline constexpr PinClass kBootData{ElectricalType::Bidirectional, PinPlace::Side, "boot data"};
inline constexpr PinClass kBootOut{ElectricalType::Output, PinPlace::Side, "boot flash output"};
inline constexpr PinClass kBootBoth{ElectricalType::Bidirectional, PinPlace::Side, "boot flash, both ways"};
inline constexpr PinClass kJtagEnable{ElectricalType::Input, PinPlace::Side, "JTAG enable"};
}  // namespace pinkind

// One rule of a vendor's pin naming: an upper-case name that fits pattern (see
// matchesNamePattern) is of kind.
struct PinKindRule {
    std::string_view pattern;
    PinClass kind;
};

}  // namespace kelvane
