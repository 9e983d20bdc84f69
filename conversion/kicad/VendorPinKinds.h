#pragma once

#include <span>
#include <string_view>

#include "PinClassifier.h"
#include "layouts/Vendor.h"

namespace kelvane {

// One rule of a vendor's pin naming: names (in upper case) that match text give kind.
struct PinKindRule {
    enum class Match {
        Exact,
        Prefix,
        Contains,
        PrefixThenDigit,  // text, then a digit: "PL" gives PL2A, not PLL_CLK
    };
    Match match;
    std::string_view text;
    PinClass kind;
};

// The rules of a vendor whose naming is given as data, first match first; empty
// for Xilinx, whose names classifyPin reads.
std::span<const PinKindRule> pinKindRules(Vendor vendor);

// Types a pin by the naming of the vendor whose file it came from.
PinClass classifyPin(std::u16string_view name, Vendor vendor);

}  // namespace kelvane
