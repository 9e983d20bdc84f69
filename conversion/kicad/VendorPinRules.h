#pragma once

#include <span>
#include <string_view>

#include "PinClassifier.h"
#include "layouts/Vendor.h"

namespace kelvane {

// The kinds of pin the vendors' tables and pin-type columns give.
namespace pinkind {
inline constexpr PinClass kNoConnect{ElectricalType::NoConnect, PinPlace::Inside, "no connect"};
inline constexpr PinClass kGround{ElectricalType::PowerIn, PinPlace::Bottom, "ground"};
inline constexpr PinClass kSupply{ElectricalType::PowerIn, PinPlace::Top, "supply"};
inline constexpr PinClass kIo{ElectricalType::Bidirectional, PinPlace::Side, "input/output"};
inline constexpr PinClass kInput{ElectricalType::Input, PinPlace::Side, "input, as the vendor's pin type says"};
inline constexpr PinClass kOutput{ElectricalType::Output, PinPlace::Side, "output, as the vendor's pin type says"};
}  // namespace pinkind

// One rule of a vendor's pin naming: an upper-case name that fits pattern (see
// matchesNamePattern) is of kind.
struct PinKindRule {
    std::string_view pattern;
    PinClass kind;
};

// The rules of a vendor whose naming is given as data, first match first; empty
// for Xilinx, whose names classifyPin reads.
std::span<const PinKindRule> pinKindRules(Vendor vendor);

}  // namespace kelvane
