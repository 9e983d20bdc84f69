#include "VendorPinKinds.h"

#include <array>
#include <string>
#include <utility>

namespace kelvane {
namespace {

using Match = PinKindRule::Match;

constexpr PinClass kNoConnect{ElectricalType::NoConnect, PinPlace::Inside, "no connect"};
constexpr PinClass kGround{ElectricalType::PowerIn, PinPlace::Bottom, "ground"};
constexpr PinClass kSupply{ElectricalType::PowerIn, PinPlace::Top, "supply"};
constexpr PinClass kReference{ElectricalType::Input, PinPlace::Side, "reference voltage"};
constexpr PinClass kResistor{ElectricalType::Passive, PinPlace::Side, "calibration resistor"};
constexpr PinClass kReceive{ElectricalType::Input, PinPlace::Side, "transceiver receive"};
constexpr PinClass kTransmit{ElectricalType::Output, PinPlace::Side, "transceiver transmit"};
constexpr PinClass kClock{ElectricalType::Input, PinPlace::Side, "reference clock"};
constexpr PinClass kConfigIn{ElectricalType::Input, PinPlace::Side, "configuration input"};
constexpr PinClass kConfigOut{ElectricalType::Output, PinPlace::Side, "configuration output"};
constexpr PinClass kConfigBoth{ElectricalType::Bidirectional, PinPlace::Side, "configuration, both ways"};
constexpr PinClass kIo{ElectricalType::Bidirectional, PinPlace::Side, "input/output"};
constexpr PinClass kInput{ElectricalType::Input, PinPlace::Side, "input, as the vendor's pin type says"};
constexpr PinClass kOutput{ElectricalType::Output, PinPlace::Side, "output, as the vendor's pin type says"};
constexpr PinClass kReserved{ElectricalType::Passive, PinPlace::Side, "reserved"};

// References before supplies: VREFB1N0 is an input, not a supply.
constexpr std::array kIntelRules = {
    PinKindRule{Match::Exact, "NC", kNoConnect},
    PinKindRule{Match::Exact, "DNU", kNoConnect},
    PinKindRule{Match::Prefix, "NO CONNECT", kNoConnect},
    PinKindRule{Match::Prefix, "GND", kGround},
    PinKindRule{Match::Prefix, "VREF", kReference},
    PinKindRule{Match::Prefix, "VCC", kSupply},
    PinKindRule{Match::Prefix, "RREF", kResistor},
    PinKindRule{Match::Prefix, "RZQ", kResistor},
    PinKindRule{Match::Prefix, "GXB_TX", kTransmit},
    PinKindRule{Match::Contains, "_TX_CH", kTransmit},
    PinKindRule{Match::Prefix, "GXB_RX", kReceive},
    PinKindRule{Match::Contains, "_RX_CH", kReceive},
    PinKindRule{Match::Contains, "REFCLK", kClock},
    PinKindRule{Match::Exact, "NCONFIG", kConfigIn},
    PinKindRule{Match::Exact, "NSTATUS", kConfigBoth},
    PinKindRule{Match::Exact, "CONF_DONE", kConfigBoth},
    PinKindRule{Match::Exact, "INIT_DONE", kConfigOut},
    PinKindRule{Match::Prefix, "MSEL", kConfigIn},
    PinKindRule{Match::Exact, "DCLK", kConfigBoth},
    PinKindRule{Match::Exact, "NCE", kConfigIn},
    PinKindRule{Match::Exact, "NCEO", kConfigOut},
    PinKindRule{Match::Exact, "TCK", kConfigIn},
    PinKindRule{Match::Exact, "TMS", kConfigIn},
    PinKindRule{Match::Exact, "TDI", kConfigIn},
    PinKindRule{Match::Exact, "TRST", kConfigIn},
    PinKindRule{Match::Exact, "TDO", kConfigOut},
    PinKindRule{Match::Exact, "IO", kIo},
    PinKindRule{Match::Prefix, "DIFFIO", kIo},
    PinKindRule{Match::Prefix, "UIB_DQ", kIo},
    PinKindRule{Match::Prefix, "CLK", kClock},
};

constexpr std::array kLatticeRules = {
    PinKindRule{Match::Exact, "NC", kNoConnect},
    PinKindRule{Match::Prefix, "RESERVED", kReserved},
    PinKindRule{Match::Prefix, "GND", kGround},
    PinKindRule{Match::Prefix, "VSS", kGround},
    PinKindRule{Match::Prefix, "VCC", kSupply},
    PinKindRule{Match::Prefix, "HDTX", kTransmit},
    PinKindRule{Match::Prefix, "HDRX", kReceive},
    PinKindRule{Match::Contains, "REFCLK", kClock},
    PinKindRule{Match::Exact, "PROGRAMN", kConfigIn},
    PinKindRule{Match::Exact, "INITN", kConfigBoth},
    PinKindRule{Match::Exact, "DONE", kConfigBoth},
    PinKindRule{Match::Exact, "CCLK", kConfigBoth},
    PinKindRule{Match::Prefix, "CFG_", kConfigIn},
    PinKindRule{Match::Exact, "TCK", kConfigIn},
    PinKindRule{Match::Exact, "TMS", kConfigIn},
    PinKindRule{Match::Exact, "TDI", kConfigIn},
    PinKindRule{Match::Exact, "TDO", kConfigOut},
    PinKindRule{Match::Prefix, "VPP", kSupply},
    PinKindRule{Match::Exact, "CRESET_B", kConfigIn},
    PinKindRule{Match::Exact, "CDONE", kConfigBoth},
    // I/O pads by their edge: left, right, top and bottom; iCE40's "IOL_2A" too.
    PinKindRule{Match::Prefix, "IOL_", kIo},
    PinKindRule{Match::Prefix, "IOR_", kIo},
    PinKindRule{Match::Prefix, "IOT_", kIo},
    PinKindRule{Match::Prefix, "IOB_", kIo},
    PinKindRule{Match::PrefixThenDigit, "PL", kIo},
    PinKindRule{Match::PrefixThenDigit, "PR", kIo},
    PinKindRule{Match::PrefixThenDigit, "PT", kIo},
    PinKindRule{Match::PrefixThenDigit, "PB", kIo},
};

constexpr std::array kGowinRules = {
    PinKindRule{Match::Exact, "NC", kNoConnect},
    PinKindRule{Match::Prefix, "VSS", kGround},
    PinKindRule{Match::Prefix, "GND", kGround},
    PinKindRule{Match::Prefix, "VCC", kSupply},
    PinKindRule{Match::Exact, "TCK", kConfigIn},
    PinKindRule{Match::Exact, "TMS", kConfigIn},
    PinKindRule{Match::Exact, "TDI", kConfigIn},
    PinKindRule{Match::Exact, "TDO", kConfigOut},
    PinKindRule{Match::Exact, "RECONFIG_N", kConfigIn},
    PinKindRule{Match::Exact, "DONE", kConfigBoth},
    PinKindRule{Match::Exact, "READY", kConfigBoth},
    PinKindRule{Match::Prefix, "MODE", kConfigIn},
    // I/O pads by their edge, as in "IOB10A/GCLKT_5".
    PinKindRule{Match::PrefixThenDigit, "IOL", kIo},
    PinKindRule{Match::PrefixThenDigit, "IOR", kIo},
    PinKindRule{Match::PrefixThenDigit, "IOT", kIo},
    PinKindRule{Match::PrefixThenDigit, "IOB", kIo},
};

// Transceiver names hold their lane: XCVR_0_RX0_P, XCVR_0A_REFCLK_P.
constexpr std::array kMicrochipRules = {
    PinKindRule{Match::Exact, "NC", kNoConnect},
    PinKindRule{Match::Prefix, "VSS", kGround},
    PinKindRule{Match::Prefix, "VREF", kReference},
    PinKindRule{Match::Prefix, "VDD", kSupply},
    PinKindRule{Match::Prefix, "VPP", kSupply},
    PinKindRule{Match::Contains, "REFCLK", kClock},
    PinKindRule{Match::Contains, "_RX", kReceive},
    PinKindRule{Match::Contains, "_TX", kTransmit},
    PinKindRule{Match::Exact, "TCK", kConfigIn},
    PinKindRule{Match::Exact, "TMS", kConfigIn},
    PinKindRule{Match::Exact, "TDI", kConfigIn},
    PinKindRule{Match::Exact, "TRSTB", kConfigIn},
    PinKindRule{Match::Exact, "TDO", kConfigOut},
    PinKindRule{Match::Exact, "DEVRST_N", kConfigIn},
    PinKindRule{Match::Exact, "FF_EXIT_N", kConfigIn},
    PinKindRule{Match::PrefixThenDigit, "HSIO", kIo},
    PinKindRule{Match::PrefixThenDigit, "GPIO", kIo},
    PinKindRule{Match::PrefixThenDigit, "MSSIO", kIo},
};

bool matches(const PinKindRule& rule, std::string_view name)
{
    switch (rule.match) {
    case Match::Exact:
        return name == rule.text;
    case Match::Prefix:
        return name.starts_with(rule.text);
    case Match::Contains:
        return name.find(rule.text) != std::string_view::npos;
    case Match::PrefixThenDigit:
        break;
    }
    return name.starts_with(rule.text) && name.size() > rule.text.size() && name[rule.text.size()] >= '0'
        && name[rule.text.size()] <= '9';
}

}  // namespace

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
    case Vendor::Xilinx:
        break;
    }
    return {};
}

PinClass classifyPin(std::u16string_view name, Vendor vendor)
{
    if (vendor == Vendor::Xilinx)
        return classifyPin(name);
    const std::string upper = upperAscii(name);
    for (const PinKindRule& rule : pinKindRules(vendor)) {
        if (matches(rule, upper))
            return rule.kind;
    }
    return PinClass{ElectricalType::Passive, PinPlace::Side, {}};
}

std::optional<PinClass> classifyVendorPinType(std::u16string_view value)
{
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
    if (!byName.rule.empty() && byName.place == byColumn->place)
        return PinClass{byColumn->type, byName.place, byName.rule};
    return *byColumn;
}

}  // namespace kelvane
