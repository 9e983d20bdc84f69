/*
 * Types a pin by its name alone: the name is upper-cased, stripped of footnote marks and split at
 * underscores, then fixed tests run in order and the first match gives the electrical type, the
 * symbol side and a rule label. Order matters: no-connects and I/O go first, GTZ transceivers
 * before the general ground test, grounds before supplies, supplies before multiplexed I/O and
 * lanes, and configuration last; a name nothing matches becomes a passive side pin with an empty
 * label.
 */
#include "XilinxPinKinds.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "kicad/PinNamePattern.h"

namespace kelvane {
namespace {

using Tokens = std::vector<std::string_view>;

// Empty tokens are kept, so "A__B" gives A, an empty token and B, and an empty text still gives
// one token; callers may take tokens.front() without a check.
Tokens splitAt(std::string_view text, char separator)
{
    Tokens tokens;
    std::size_t from = 0;
    for (;;) {
        const auto end = text.find(separator, from);
        tokens.push_back(text.substr(from, end - from));
        if (end == std::string_view::npos)
            return tokens;
        from = end + 1;
    }
}

// False on empty, so a bare word such as "M" or "MIO" is not a numbered one.
bool isDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <std::size_t N>
bool isOneOf(std::string_view text, const std::array<std::string_view, N>& words)
{
    return std::find(words.begin(), words.end(), text) != words.end();
}

template <std::size_t N>
bool startsWithOneOf(std::string_view text, const std::array<std::string_view, N>& words)
{
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return text.starts_with(word); });
}

bool anyToken(const Tokens& tokens, auto predicate)
{
    return std::any_of(tokens.begin(), tokens.end(), predicate);
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Analog and digital variants carry a leading A or D: AGND, DVSS, AVDD.
std::string_view withoutAnalogDigitalPrefix(std::string_view token)
{
    // Every leading A or D goes, but one character always stays: DAGND becomes GND, DVSS becomes
    // VSS, ADC becomes C.
    while (token.size() > 1 && (token.front() == 'A' || token.front() == 'D'))
        token.remove_prefix(1);
    return token;
}

// Grounds, also of the analog and digital parts (AGND, DVSS), of the data converters
// (ADC_GND, ADCGND) and of the transceivers (MGTZAGND); not the reserved pins to be
// tied to ground (RSVDGND).
bool isGround(const Tokens& tokens)
{
    // Two ways in: the first token, past its A or D prefix, starts with GND, GROUND or VSS; or,
    // unless the name starts with a reserved word, any token starts or ends with GND. ADC_GND
    // fails the first test, as ADC bares to C, and passes the second.
    const std::string_view first = tokens.front();
    const std::string_view bare = withoutAnalogDigitalPrefix(first);
    if (bare.starts_with("GND") || bare.starts_with("GROUND") || bare.starts_with("VSS"))
        return true;
    return !first.starts_with("RSVD") && !first.starts_with("RESERVED")
        && anyToken(tokens, [](std::string_view t) { return t.starts_with("GND") || t.ends_with("GND"); });
}

bool isCalibrationResistor(const Tokens& tokens)
{
    return anyToken(tokens, [](std::string_view t) {
        // RREF, RCAL, RTERM, RBIAS and RFUSE match anywhere inside a token; REXT, VRP, VRN and ZQ
        // only as whole tokens.
        return contains(t, "RREF") || contains(t, "RCAL") || contains(t, "RTERM") || contains(t, "RBIAS") || t == "REXT"
            || contains(t, "RFUSE") || isOneOf(t, std::array<std::string_view, 3>{"VRP", "VRN", "ZQ"});
    });
}

// A lane's pair pin: RX or TX, then P or N, then the lane number, a pad suffix or nothing.
bool isLanePin(std::string_view token, std::string_view direction)
{
    // Each place the direction occurs is tried in turn: MGTHRXP0 has RX, then P, then 0 and
    // passes; RXN passes with nothing after; RXPX fails, as X is neither a digit nor PAD.
    for (auto at = token.find(direction); at != std::string_view::npos; at = token.find(direction, at + 1)) {
        const auto rest = token.substr(at + direction.size());
        if (rest.empty() || (rest.front() != 'P' && rest.front() != 'N'))
            continue;
        const auto after = rest.substr(1);
        if (after.empty() || (after.front() >= '0' && after.front() <= '9') || after.starts_with("PAD"))
            return true;
    }
    return false;
}

// The configuration pin's own word, past the PS_, PMC_ or JTAG_ that some families put first.
std::string_view functionWord(const Tokens& tokens, std::size_t& index)
{
    // Stops before the last token, so PS_JTAG yields JTAG instead of running past the end; index
    // tells the caller where the word stands.
    index = 0;
    while (index + 1 < tokens.size() && isOneOf(tokens[index], std::array<std::string_view, 3>{"PS", "PMC", "JTAG"}))
        ++index;
    return tokens[index];
}

bool isNumbered(std::string_view token, std::string_view word)
{
    return token.starts_with(word) && isDigits(token.substr(word.size()));
}

// Only these three leave the side: no-connects go inside, grounds at the bottom, supplies at the
// top; every other class goes through side().
constexpr PinClass kNoConnect{ElectricalType::NoConnect, PinPlace::Inside, "no connect"};
constexpr PinClass kGround{ElectricalType::PowerIn, PinPlace::Bottom, "ground"};
constexpr PinClass kSupply{ElectricalType::PowerIn, PinPlace::Top, "supply"};

PinClass side(ElectricalType type, std::string_view rule)
{
    return PinClass{type, PinPlace::Side, rule};
}

std::optional<PinClass> memoryPin(const Tokens& tokens)
{
    // Only names beginning PS_DDR with a third token; PS_DDR_BA0 is numbered BA and so an output,
    // while PS_DDR_DQ7 is bidirectional.
    if (tokens.size() < 3 || tokens[0] != "PS" || tokens[1] != "DDR")
        return std::nullopt;
    const std::string_view word = tokens[2];
    if (word.starts_with("DQ"))
        return side(ElectricalType::Bidirectional, "memory data");
    if (word == "ALERT")
        return side(ElectricalType::Input, "memory alert");
    if (isNumbered(word, "A") || isNumbered(word, "BA") || isNumbered(word, "BG") || isNumbered(word, "DM")
        || startsWithOneOf(word,
            std::array<std::string_view, 10>{"CK", "CS", "RAS", "CAS", "WE", "ODT", "DRST", "ACT", "PARITY", "RAM"}))
        return side(ElectricalType::Output, "memory address and control");
    return std::nullopt;
}

// The RF data converters' pins: ADC_VIN_I01_P_224, DAC_VOUT0_P_228, ADC_CLK_P_224,
// SYSREF_P_228, ADC_VCM01_224; their supplies and resistors are typed before.
std::optional<PinClass> dataConverterPin(const Tokens& tokens)
{
    const std::string_view first = tokens.front();
    const bool converter = first == "ADC" || first == "DAC";
    // Common mode is tested before the clock, so ADC_VCM01_224 is passive; an ADC or DAC name with
    // neither a VCM nor a CLK token falls to input or output by its first token.
    if (first.starts_with("VCM")
        || (converter && anyToken(tokens, [](std::string_view t) { return t.starts_with("VCM"); })))
        return side(ElectricalType::Passive, "common-mode voltage");
    if (first == "SYSREF" || (converter && anyToken(tokens, [](std::string_view t) { return t == "CLK"; })))
        return side(ElectricalType::Input, "data converter clock");
    if (first == "ADC")
        return side(ElectricalType::Input, "data converter input");
    if (first == "DAC")
        return side(ElectricalType::Output, "data converter output");
    return std::nullopt;
}

// The GTZ transceivers' pins: MGTZTXP0_L, MGTZREFCLK0P_L, MGTZAVCC_L, MGTZ_SENSE_AGND_L,
// MGTZ_R_REF_L; their lane numbers do not always follow P or N.
std::optional<PinClass> gtzPin(const Tokens& tokens)
{
    if (!tokens.front().starts_with("MGTZ"))
        return std::nullopt;
    const auto any = [&](std::string_view part) {
        return anyToken(tokens, [&](std::string_view t) { return contains(t, part); });
    };
    // Sense and thermal pins go before the ground test: MGTZ_SENSE_AGND_L has a token ending in
    // GND and would otherwise be a ground.
    if (any("SENSE"))
        return side(ElectricalType::Passive, "supply sense");
    if (any("THERM"))
        return side(ElectricalType::Passive, "temperature diode");
    if (isGround(tokens))
        return kGround;
    if (any("REFCLK"))
        return side(ElectricalType::Input, "reference clock");
    if (any("TX"))
        return side(ElectricalType::Output, "transceiver transmit");
    if (any("RX"))
        return side(ElectricalType::Input, "transceiver receive");
    if (any("VCC") || any("AVTT"))
        return kSupply;
    // MGTZ_R_REF_L has no RREF in it, but its second token is R, which this test catches.
    if (any("RREF") || (tokens.size() > 1 && tokens[1].starts_with('R')))
        return side(ElectricalType::Passive, "calibration resistor");
    return std::nullopt;
}

std::optional<PinClass> configurationPin(const Tokens& tokens)
{
    std::size_t index = 0;
    const std::string_view word = functionWord(tokens, index);
    const std::string_view next = index + 1 < tokens.size() ? tokens[index + 1] : std::string_view();
    // PS_RTC_PADI is an input and PS_RTC_PADO an output; PADI or PADO standing as the function
    // word itself are handled below.
    if (word == "RTC" && (next == "PADI" || next == "PADO"))
        return side(next == "PADI" ? ElectricalType::Input : ElectricalType::Output, "real-time clock crystal");
    // Data pins of the parallel and SPI configuration: D00_MOSI_0, D01_DIN_0.
    if (word.size() == 3 && word[0] == 'D' && isDigits(word.substr(1)) && index + 2 < tokens.size())
        return side(ElectricalType::Bidirectional, "configuration data");
    // Open drain, the guides say: pulled up on the board, low while the part is not ready.
    if (isOneOf(word, std::array<std::string_view, 2>{"DONE", "INIT"}))
        return side(ElectricalType::OpenCollector, "configuration, open drain");
    if (word == "CCLK")
        return side(ElectricalType::Bidirectional, "configuration, both ways");
    if (isOneOf(word, std::array<std::string_view, 5>{"TDO", "DOUT", "PADO", "ERROR", "CSO"}))
        return side(ElectricalType::Output, "configuration output");
    // CLK counts only after a prefix, so PS_CLK is an input but a bare CLK is not; M0 and MODE1
    // count as numbered mode pins.
    if (isOneOf(word,
            std::array<std::string_view, 18>{"TCK", "TMS", "TDI", "CFGBVS", "HSWAPEN", "SUSPEND", "PUDC", "POR", "SRST",
                "PROG", "PROGRAM", "PADI", "CMPCS", "CS", "CSI", "RDWR", "DIN", "PWRDWN"})
        || (word == "D" && next == "IN") || isNumbered(word, "M") || isNumbered(word, "MODE")
        || (word == "CLK" && index > 0))
        return side(ElectricalType::Input, "configuration input");
    return std::nullopt;
}

}  // namespace

PinClass classifyPin(std::u16string_view name)
{
    // spelled owns the upper-cased text that upper and every token view, so it must outlive them.
    const std::string spelled = upperAscii(name);
    const std::string_view upper = withoutFootnoteMarks(spelled);
    const Tokens tokens = splitAt(upper, '_');
    const std::string_view first = tokens.front();

    // Listed whole names, then NC or DNC as the first of several tokens, then UNCONNECTED
    // anywhere; X_NC, with NC later, is not a no-connect.
    if (isOneOf(upper, std::array<std::string_view, 6>{"NC", "N.C.", "N/C", "DNC", "NO_CONNECT", "NOCONNECT"})
        || (tokens.size() > 1 && (first == "NC" || first == "DNC")) || contains(upper, "UNCONNECTED"))
        return kNoConnect;

    // IO_L1P_T0_34 and the like are settled here, before any supply or ground test sees their
    // other tokens.
    if (first == "IO")
        return side(ElectricalType::Bidirectional, "input/output");

    // GTZ names go before the general ground test, which would otherwise take their sense pins as
    // grounds.
    if (auto transceiver = gtzPin(tokens))
        return *transceiver;

    if (isGround(tokens))
        return kGround;

    if (isCalibrationResistor(tokens))
        return side(ElectricalType::Passive, "calibration resistor");

    // Before the supplies, so that VCCO_VREF, whose first token starts with VCC, is typed as a
    // reference input.
    if (anyToken(tokens, [](std::string_view t) { return t.starts_with("VREF") || t.ends_with("VREF"); }))
        return side(ElectricalType::Input, "reference voltage");

    const std::string_view bare = withoutAnalogDigitalPrefix(first);
    // DVDD and AVCC bare to VDD and VCC; VIN and VFS count only as whole first tokens; MGTAVCC_N
    // matches by holding AVCC.
    if (startsWithOneOf(bare, std::array<std::string_view, 6>{"VCC", "VDD", "VAA", "VBAT", "VTT", "VTRX"})
        || isOneOf(first, std::array<std::string_view, 2>{"VIN", "VFS"}) || anyToken(tokens, [](std::string_view t) {
               return contains(t, "AVCC") || contains(t, "AVTT") || contains(t, "AVDD") || contains(t, "VCCAUX")
                   || contains(t, "VCCINT");
           }))
        return kSupply;

    // Multiplexed I/O, after the supplies, which name their MIO banks too.
    if (anyToken(tokens, [](std::string_view t) { return isNumbered(t, "MIO"); }))
        return side(ElectricalType::Bidirectional, "input/output");

    // RX is tried first, so a name with both a receive and a transmit lane form is typed as
    // receive.
    if (anyToken(tokens, [](std::string_view t) { return isLanePin(t, "RX"); }))
        return side(ElectricalType::Input, "transceiver receive");
    if (anyToken(tokens, [](std::string_view t) { return isLanePin(t, "TX"); }))
        return side(ElectricalType::Output, "transceiver transmit");
    if (contains(upper, "REFCLK") || contains(upper, "REF_CLK") || first.starts_with("MGTCLK"))
        return side(ElectricalType::Input, "reference clock");

    // Converter, memory and configuration tests run after transceivers and supplies, so the supply
    // and resistor pins of those blocks are already typed.
    if (auto converter = dataConverterPin(tokens))
        return *converter;
    if (auto memory = memoryPin(tokens))
        return *memory;
    if (auto configuration = configurationPin(tokens))
        return *configuration;

    if (first == "DXP" || first == "DXN")
        return side(ElectricalType::Passive, "temperature diode");
    if (first.starts_with("RSVD") || first.starts_with("RESERVED"))
        return side(ElectricalType::Passive, "reserved");
    if (first == "VP" || first == "VN")
        return side(ElectricalType::Input, "analog input");

    return side(ElectricalType::Passive, {});
}

}  // namespace kelvane
