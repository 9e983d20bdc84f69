/*
 * Gives each pin its kind from its vendor's naming rules, from its pin-type column, or from both.
 * The name path upper-cases the name and tries the vendor's rules in order. The column path looks
 * the value up in a fixed table. The three-argument classifyPin runs both and decides which
 * result's type, place and rule name win.
 */
#include "VendorPinKinds.h"

#include <string>
#include <utility>

#include "PinNamePattern.h"
#include "VendorPinRules.h"
#include "VendorProfile.h"

namespace kelvane {

namespace {

const PinKindRule* ruleFor(std::string_view name, Vendor vendor)
{
    const std::string_view bare = withoutFootnoteMarks(name);
    // Rules are tried in list order and the first fitting pattern wins, so a vendor's list order
    // settles overlapping patterns.
    for (const PinKindRule& rule : vendor->pinKindRules) {
        if (matchesNamePattern(rule.pattern, bare))
            return &rule;
    }
    return nullptr;
}

}  // namespace

// "IO/RZQ_0" is an I/O pin that may serve as a resistor's: what a pin is comes
// from its own name, before the further functions joined to it.
PinClass classifyPin(std::u16string_view name, Vendor vendor)
{
    if (vendor->classifyByName)
        return vendor->classifyByName(name);
    const std::string upper = upperAscii(name);
    const std::string_view whole = upper;
    const auto slash = whole.find('/');
    // The part before the first slash is tried first, so "IO/RZQ_0" takes Intel's "IO" rule rather
    // than "*RZQ*". The whole name is tried only when that part matches nothing.
    const PinKindRule* rule = slash == std::string_view::npos ? nullptr : ruleFor(whole.substr(0, slash), vendor);
    if (!rule)
        rule = ruleFor(whole, vendor);
    // An unmatched name becomes a passive side pin with an empty rule name.
    return rule ? rule->kind : PinClass{ElectricalType::Passive, PinPlace::Side, {}};
}

std::optional<PinClass> classifyVendorPinType(std::u16string_view value)
{
    using namespace pinkind;
    static constexpr std::pair<std::string_view, PinClass> kTypes[] = {
        {"PIO", kIo},
        {"DPIO", kIo},
        {"FIO", kIo},
        {"GBIN", kIo},
        {"SPI", kIo},
        {"LED", kIo},
        {"I/O", kIo},
        {"VCC", kSupply},
        {"VCCIO", kSupply},
        {"VCCPLL", kSupply},
        {"VPP", kSupply},
        {"GND", kGround},
        {"GNDPLL", kGround},
        {"GND_LED", kGround},
        {"NC", kNoConnect},
        {"I", kInput},
        {"HSI", kInput},
        {"O", kOutput},
        {"HSO", kOutput},
    };
    const std::string upper = upperAscii(value);
    std::string_view trimmed = upper;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
        trimmed.remove_suffix(1);
    // Matching is exact after upper-casing and trimming spaces and tabs: " gnd " gives the ground
    // kind, while "CONFIG" gives nothing.
    for (const auto& [text, kind] : kTypes) {
        if (trimmed == text)
            return kind;
    }
    return std::nullopt;
}

PinClass classifyPin(std::u16string_view name, std::u16string_view vendorType, Vendor vendor)
{
    const PinClass byName = classifyPin(name, vendor);
    const auto byColumn = vendorType.empty() ? std::nullopt : classifyVendorPinType(vendorType);
    if (!byColumn)
        return byName;
    // A "TCK" whose column says "I" keeps its configuration rule and side place and takes the
    // column's input type. A name with no rule, or a place the column contradicts, takes the
    // column's kind whole.
    if (!byName.rule.empty() && byName.place == byColumn->place)
        return PinClass{byColumn->type, byName.place, byName.rule};
    return *byColumn;
}

}  // namespace kelvane
