#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// A symbol pin's electrical type, as the symbol file names it.
enum class ElectricalType { Input, Output, Bidirectional, OpenCollector, PowerIn, Passive, NoConnect };

// Where on its unit a pin goes: supplies on top, grounds at the bottom, signals on
// the sides, unconnected pins hidden inside the body.
enum class PinPlace { Side, Top, Bottom, Inside };

struct PinClass {
    ElectricalType type;
    PinPlace place;
    // The rule that gave the type; empty when no rule knows the name, which is then
    // passive for want of one and is worth telling the user about.
    std::string_view rule;
};

// ASCII upper case; anything past ASCII can't be part of a name a rule knows.
std::string upperAscii(std::u16string_view name);

std::string_view typeToken(ElectricalType type);

}  // namespace kelvane
