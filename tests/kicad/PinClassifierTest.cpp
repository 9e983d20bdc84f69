/*
 * Table-driven tests of the pin classifier and its name patterns. PinNames calls classifyPin
 * without a vendor and checks each name's electrical type, place and the text of the rule that
 * matched. VendorPinNames passes a vendor profile and compares the KiCad type token, folding
 * "ground" and "supply" into power_in with their place, and reads the Inside place as hidden.
 * NamePattern tests matchesNamePattern and withoutFootnoteMarks directly, and the constexpr
 * aliases only shorten the tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "Files.h"
#include "kicad/PinClassifier.h"
#include "kicad/PinNamePattern.h"
#include "kicad/VendorPinKinds.h"
#include "kicad/VendorProfile.h"
#include "vendors/KnownVendors.h"
#include "vendors/xilinx/XilinxPinKinds.h"

namespace kelvane {
namespace {

// One expected classification of a name when no vendor is given.
struct NameCase {
    const char* name;
    ElectricalType type;
    PinPlace place;
    const char* rule;  // empty: no rule knows the name
};

// gtest finds this PrintTo for the parameter type and uses it in failure output and parameter
// listings, so a case shows as its pin name rather than as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class PinNames : public testing::TestWithParam<NameCase> {};

TEST_P(PinNames, TypeAndPlaceComeFromTheNamingRule)
{
    const PinClass kind = classifyPin(test::widen(GetParam().name));
    EXPECT_EQ(kind.type, GetParam().type);
    EXPECT_EQ(kind.place, GetParam().place);
    // The rule text must match exactly; an expected empty rule means no rule may claim the name,
    // so the name falls back to passive on the side.
    EXPECT_EQ(kind.rule, GetParam().rule);
}

// Short aliases so each case fits the tables below on one line.
constexpr auto In = ElectricalType::Input;
constexpr auto Out = ElectricalType::Output;
constexpr auto Both = ElectricalType::Bidirectional;
constexpr auto OpenDrain = ElectricalType::OpenCollector;
constexpr auto Power = ElectricalType::PowerIn;
constexpr auto Passive = ElectricalType::Passive;
constexpr auto NoConnect = ElectricalType::NoConnect;
constexpr auto Side = PinPlace::Side;
constexpr auto Top = PinPlace::Top;
constexpr auto Bottom = PinPlace::Bottom;
constexpr auto Inside = PinPlace::Inside;

// Lower-case "io_l2p_t0_65" takes the same rule as its upper-case form, so this rule ignores case;
// "IOX_1" reaches no rule, so the letter after IO takes it out of the input/output rule.
INSTANTIATE_TEST_SUITE_P(InputOutput, PinNames,
    testing::Values(NameCase{"IO_L1P_T0_AD0P_35", Both, Side, "input/output"},
        NameCase{"IO_0_14", Both, Side, "input/output"}, NameCase{"IO_L6N_T0_VREF_12", Both, Side, "input/output"},
        NameCase{"io_l2p_t0_65", Both, Side, "input/output"}, NameCase{"PS_MIO12_500", Both, Side, "input/output"},
        NameCase{"PMC_MIO37_501", Both, Side, "input/output"}, NameCase{"IOX_1", Passive, Side, ""}));

// Every supply and ground is a power input; supplies go on top and grounds at the bottom, whether
// the supply word opens the name, as in VCCO_14, or follows a prefix, as in MGTAVCC_G0 and
// GTY_AVCC_103.
INSTANTIATE_TEST_SUITE_P(SuppliesAndGrounds, PinNames,
    testing::Values(NameCase{"VCCO_14", Power, Top, "supply"}, NameCase{"VCCINT", Power, Top, "supply"},
        NameCase{"VCCAUX_IO_G0", Power, Top, "supply"}, NameCase{"VCCO_MIO0_500", Power, Top, "supply"},
        NameCase{"VCC_PSINTFP", Power, Top, "supply"}, NameCase{"VCCADC_0", Power, Top, "supply"},
        NameCase{"VCCBATT_0", Power, Top, "supply"}, NameCase{"VBATT_0", Power, Top, "supply"},
        NameCase{"MGTAVCC_G0", Power, Top, "supply"}, NameCase{"MGTAVTT_R", Power, Top, "supply"},
        NameCase{"MGTVCCAUX_L", Power, Top, "supply"}, NameCase{"GTY_AVCC_103", Power, Top, "supply"},
        NameCase{"AVCCAUXRXA_102", Power, Top, "supply"}, NameCase{"VTTXA_102", Power, Top, "supply"},
        NameCase{"AVDD_0", Power, Top, "supply"}, NameCase{"VDD", Power, Top, "supply"},
        NameCase{"VIN", Power, Top, "supply"}, NameCase{"GND", Power, Bottom, "ground"},
        NameCase{"GNDADC_0", Power, Bottom, "ground"}, NameCase{"GND_PSADC", Power, Bottom, "ground"},
        NameCase{"GNDA_102", Power, Bottom, "ground"}, NameCase{"AGND", Power, Bottom, "ground"},
        NameCase{"AVSS_0", Power, Bottom, "ground"}, NameCase{"VSS", Power, Bottom, "ground"}));

// Receive pins are inputs, transmit pins outputs, reference clocks inputs and calibration
// resistors passive. MGTAVTT_R is a supply while MGTAVTTRCAL_115 is a calibration resistor, so the
// calibration rule must win over the supply rule for that name.
INSTANTIATE_TEST_SUITE_P(Transceivers, PinNames,
    testing::Values(NameCase{"MGTYRXP0_224", In, Side, "transceiver receive"},
        NameCase{"MGTHRXN3_225", In, Side, "transceiver receive"},
        NameCase{"MGTRXP0_112", In, Side, "transceiver receive"},
        NameCase{"RXPPADA_102", In, Side, "transceiver receive"},
        NameCase{"PS_MGTRRXN2_505", In, Side, "transceiver receive"},
        NameCase{"MGTYTXN1_224", Out, Side, "transceiver transmit"},
        NameCase{"TXNPADB_102", Out, Side, "transceiver transmit"},
        NameCase{"MGTREFCLK0P_115", In, Side, "reference clock"},
        NameCase{"GTY_REFCLKN1_103", In, Side, "reference clock"},
        NameCase{"MGTCLK_P_102", In, Side, "reference clock"}, NameCase{"PS_REF_CLK_503", In, Side, "reference clock"},
        NameCase{"MGTRREF_115", Passive, Side, "calibration resistor"},
        NameCase{"MGTAVTTRCAL_115", Passive, Side, "calibration resistor"},
        NameCase{"RTERM_102", Passive, Side, "calibration resistor"},
        NameCase{"MGTVREF_102", In, Side, "reference voltage"}));

// DONE and INIT_B are open drain while CCLK goes both ways. PS_DDR_VRP and PS_DDR_VREF0 are not
// memory pins but a calibration resistor and a reference voltage, so those rules win over the
// memory rules. PS_CLK_500 is a configuration input, whereas PS_REF_CLK_503 is a reference clock.
// RTC_PADI and RTC_PADO share one rule but get input and output.
INSTANTIATE_TEST_SUITE_P(ConfigurationAndMemory, PinNames,
    testing::Values(NameCase{"CCLK_0", Both, Side, "configuration, both ways"},
        NameCase{"DONE_0", OpenDrain, Side, "configuration, open drain"},
        NameCase{"PS_INIT_B_503", OpenDrain, Side, "configuration, open drain"},
        NameCase{"TDO_0", Out, Side, "configuration output"},
        NameCase{"PS_ERROR_OUT", Out, Side, "configuration output"},
        NameCase{"DOUT_BUSY_0", Out, Side, "configuration output"}, NameCase{"TCK_0", In, Side, "configuration input"},
        NameCase{"PS_JTAG_TMS", In, Side, "configuration input"},
        NameCase{"PROGRAM_B_0", In, Side, "configuration input"}, NameCase{"M2_0", In, Side, "configuration input"},
        NameCase{"PS_MODE3", In, Side, "configuration input"}, NameCase{"PS_CLK_500", In, Side, "configuration input"},
        NameCase{"PS_POR_B_500", In, Side, "configuration input"},
        NameCase{"POR_OVERRIDE", In, Side, "configuration input"},
        NameCase{"CFGBVS_0", In, Side, "configuration input"}, NameCase{"D_IN_0", In, Side, "configuration input"},
        NameCase{"PS_DDR_DQ31_502", Both, Side, "memory data"},
        NameCase{"PS_DDR_DQS_P3_502", Both, Side, "memory data"},
        NameCase{"PS_DDR_A14_502", Out, Side, "memory address and control"},
        NameCase{"PS_DDR_CKE_502", Out, Side, "memory address and control"},
        NameCase{"PS_DDR_ALERT_N_504", In, Side, "memory alert"},
        NameCase{"PS_DDR_VRP_502", Passive, Side, "calibration resistor"},
        NameCase{"PS_DDR_VREF0_502", In, Side, "reference voltage"},
        NameCase{"PS_MIO_VREF_501", In, Side, "reference voltage"}, NameCase{"VREFP_0", In, Side, "reference voltage"},
        NameCase{"D00_MOSI_0", Both, Side, "configuration data"}, NameCase{"CSI_B_0", In, Side, "configuration input"},
        NameCase{"PWRDWN_B_0", In, Side, "configuration input"},
        NameCase{"RTC_PADI", In, Side, "real-time clock crystal"},
        NameCase{"RTC_PADO", Out, Side, "real-time clock crystal"}));

// ADC_VIN_I01_P_224 is a converter input although VIN alone is a supply (see SuppliesAndGrounds),
// whereas DAC_AVCC_228 and ADC_GND_224 keep the supply and ground rules with their places despite
// the converter prefix.
INSTANTIATE_TEST_SUITE_P(DataConverters, PinNames,
    testing::Values(NameCase{"ADC_VIN_I01_P_224", In, Side, "data converter input"},
        NameCase{"DAC_VOUT0_P_228", Out, Side, "data converter output"},
        NameCase{"ADC_CLK_N_225", In, Side, "data converter clock"},
        NameCase{"SYSREF_P_228", In, Side, "data converter clock"},
        NameCase{"ADC_VCM01_224", Passive, Side, "common-mode voltage"},
        NameCase{"VCM23_224", Passive, Side, "common-mode voltage"},
        NameCase{"ADC_REXT_224", Passive, Side, "calibration resistor"}, NameCase{"DAC_AVCC_228", Power, Top, "supply"},
        NameCase{"ADC_GND_224", Power, Bottom, "ground"}));

// No-connects go Inside, the place the vendor test reads as hidden; temperature diodes and
// reserved pins stay passive but with a rule, so they are not reported as unknown. RSVDGND is
// reserved, not ground, although it holds GND; VP_0 and VN are analog inputs.
INSTANTIATE_TEST_SUITE_P(OtherPins, PinNames,
    testing::Values(NameCase{"NC", NoConnect, Inside, "no connect"}, NameCase{"DNC", NoConnect, Inside, "no connect"},
        NameCase{"NC_12", NoConnect, Inside, "no connect"},
        NameCase{"NOPAD/UNCONNECTED", NoConnect, Inside, "no connect"},
        NameCase{"DXP_0", Passive, Side, "temperature diode"}, NameCase{"DXN_0", Passive, Side, "temperature diode"},
        NameCase{"RSVDGND", Passive, Side, "reserved"}, NameCase{"RSVDVCC3", Passive, Side, "reserved"},
        NameCase{"VP_0", In, Side, "analog input"}, NameCase{"VN", In, Side, "analog input"},
        // No rule knows these: passive, and told to the user.
        NameCase{"TDP_0", Passive, Side, ""}, NameCase{"GN", Passive, Side, ""}, NameCase{"2", Passive, Side, ""},
        NameCase{"", Passive, Side, ""}, NameCase{"\xC9T\xC9", Passive, Side, ""}));

// A name as a vendor's guide describes the pin, by that vendor's rules. "ground"
// and "supply" are power inputs at the bottom and on top.
struct VendorNameCase {
    Vendor vendor;
    const char* name;
    // A KiCad type token as typeToken writes it, or "ground" or "supply".
    const char* type;
    // Whether the classifier must place the pin Inside, which the test takes as hidden; every
    // other place counts as shown.
    bool hidden;
};

// The vendor's UTF-16 name is narrowed and put before the pin name, so the same name under two
// vendors prints as two distinct cases.
void PrintTo(const VendorNameCase& c, std::ostream* os)
{
    *os << test::narrow(std::u16string(c.vendor->name)) << " " << c.name;
}

class VendorPinNames : public testing::TestWithParam<VendorNameCase> {};

TEST_P(VendorPinNames, TakeTheTypeTheVendorsGuideGives)
{
    const VendorNameCase& c = GetParam();
    const PinClass kind = classifyPin(test::widen(c.name), c.vendor);
    const std::string_view expected = c.type;
    const bool power = expected == "ground" || expected == "supply";
    // For power cases the expected token is power_in, and the wanted place (bottom for ground, top
    // for supply) is checked just after.
    EXPECT_EQ(typeToken(kind.type), power ? "power_in" : expected);
    if (power) {
        EXPECT_EQ(kind.place, expected == "ground" ? PinPlace::Bottom : PinPlace::Top);
    }
    EXPECT_EQ(kind.place == PinPlace::Inside, c.hidden);
    // Even passive expectations need a matching rule, so a passive result that only came from the
    // unknown-name fallback fails here.
    EXPECT_FALSE(kind.rule.empty()) << "a rule knows the name, passive or not";
}

constexpr auto Xilinx = &kXilinxProfile;
constexpr auto Intel = &kIntelProfile;
constexpr auto Lattice = &kLatticeProfile;
constexpr auto Gowin = &kGowinProfile;
constexpr auto Microchip = &kMicrochipProfile;

// Parenthesised notes, "(2)" and a trailing "*" are shed before the no-connect rule for every
// vendor listed. "No Connect (N.C.)" is a no-connect too, although withoutFootnoteMarks keeps its
// parenthesis (see the marks table). For Lattice, "RESERVED" is a hidden no-connect, unlike the
// passive reserved pins of the vendorless table.
INSTANTIATE_TEST_SUITE_P(NoConnectsWithFootnoteMarks, VendorPinNames,
    testing::Values(VendorNameCase{Intel, "NC (Note 3)", "no_connect", true},
        VendorNameCase{Intel, "NC(2)", "no_connect", true}, VendorNameCase{Intel, "NC*", "no_connect", true},
        VendorNameCase{Intel, "nc (notes 1, 2)", "no_connect", true},
        VendorNameCase{Intel, "No Connect (N.C.)", "no_connect", true},
        VendorNameCase{Lattice, "NC (Note 3)", "no_connect", true}, VendorNameCase{Lattice, "NC*", "no_connect", true},
        VendorNameCase{Gowin, "NC(2)", "no_connect", true}, VendorNameCase{Microchip, "NC*", "no_connect", true},
        VendorNameCase{Xilinx, "NC (Note 3)", "no_connect", true}, VendorNameCase{Xilinx, "NC(2)", "no_connect", true},
        VendorNameCase{Xilinx, "NC*", "no_connect", true},
        // A mark leaves any other name as it was.
        VendorNameCase{Intel, "VCCIO3A (Note 2)", "supply", false},
        VendorNameCase{Xilinx, "DONE_0*", "open_collector", false},
        VendorNameCase{Lattice, "RESERVED", "no_connect", true},
        VendorNameCase{Lattice, "Reserved (Note 1)", "no_connect", true}));

// Vendor grounds may carry the ground word mid-name (GXB_GND, ADCGND, GNDA_PLL1), and the Xilinx
// MGTZ power pins keep ground or supply with their places.
INSTANTIATE_TEST_SUITE_P(GroundsAndSupplies, VendorPinNames,
    testing::Values(VendorNameCase{Intel, "GXB_GND", "ground", false}, VendorNameCase{Intel, "ADCGND", "ground", false},
        VendorNameCase{Intel, "REFGND", "ground", false}, VendorNameCase{Intel, "GNDA_PLL1", "ground", false},
        VendorNameCase{Intel, "VCCL_HPS", "supply", false}, VendorNameCase{Intel, "VCCIO_HPS", "supply", false},
        VendorNameCase{Intel, "VCCIO3V", "supply", false}, VendorNameCase{Lattice, "GNDPLL0", "ground", false},
        VendorNameCase{Lattice, "VSSA", "ground", false}, VendorNameCase{Gowin, "GND", "ground", false},
        VendorNameCase{Xilinx, "ADCGND", "ground", false}, VendorNameCase{Xilinx, "MGTZAGND_L", "ground", false},
        VendorNameCase{Xilinx, "MGTZAVCC_L", "supply", false}, VendorNameCase{Xilinx, "MGTZAVTT_R", "supply", false},
        VendorNameCase{Xilinx, "MGTZVCCH_L", "supply", false}, VendorNameCase{Xilinx, "MGTZVCCL_R", "supply", false},
        // Reserved pins tied to ground on the board are no grounds of the part.
        VendorNameCase{Xilinx, "RSVDGND", "passive", false}));

// Open-drain configuration pins across four vendors: names ending or containing DONE, INITN,
// INIT_B_0 and nSTATUS all give open_collector.
INSTANTIATE_TEST_SUITE_P(OpenDrainConfiguration, VendorPinNames,
    testing::Values(VendorNameCase{Lattice, "DONE", "open_collector", false},
        VendorNameCase{Lattice, "INITN", "open_collector", false},
        VendorNameCase{Lattice, "CDONE", "open_collector", false},
        VendorNameCase{Gowin, "DONE", "open_collector", false},
        VendorNameCase{Xilinx, "DONE_0", "open_collector", false},
        VendorNameCase{Xilinx, "INIT_B_0", "open_collector", false},
        VendorNameCase{Intel, "CONF_DONE", "open_collector", false},
        VendorNameCase{Intel, "nSTATUS", "open_collector", false},
        // The configuration clock drives or is driven: both ways still.
        VendorNameCase{Lattice, "CCLK", "bidirectional", false},
        VendorNameCase{Xilinx, "CCLK_0", "bidirectional", false}));

// With the Intel profile, RUP, RDN and RZQ pins and the temperature-diode pair are passive but
// known. DATA takes a bracketed index as well as a plain number, and ASDO, nCSO and the PLL clock
// outputs are outputs; the lower-case p and n suffixes don't change the type.
INSTANTIATE_TEST_SUITE_P(IntelNames, VendorPinNames,
    testing::Values(VendorNameCase{Intel, "IO3V", "bidirectional", false},
        VendorNameCase{Intel, "IO3V_12", "bidirectional", false},
        VendorNameCase{Intel, "HPS_IOA_1", "bidirectional", false},
        VendorNameCase{Intel, "HPS_IOB_24", "bidirectional", false},
        VendorNameCase{Intel, "SDM_IO0", "bidirectional", false},
        VendorNameCase{Intel, "SDM_IO16", "bidirectional", false}, VendorNameCase{Intel, "RUP1", "passive", false},
        VendorNameCase{Intel, "RDN4", "passive", false}, VendorNameCase{Intel, "HPS_RZQ_0", "passive", false},
        VendorNameCase{Intel, "DATA0", "bidirectional", false},
        VendorNameCase{Intel, "DATA[7]", "bidirectional", false},
        VendorNameCase{Intel, "DATA15", "bidirectional", false}, VendorNameCase{Intel, "ASDO", "output", false},
        VendorNameCase{Intel, "nCSO", "output", false}, VendorNameCase{Intel, "TEMPDIODEp", "passive", false},
        VendorNameCase{Intel, "TEMPDIODEn", "passive", false}, VendorNameCase{Intel, "PLL_L1_CLKOUTp", "output", false},
        VendorNameCase{Intel, "PLL_R4_CLKOUTn", "output", false},
        VendorNameCase{Intel, "PLL1_CLKOUTp", "output", false}, VendorNameCase{Intel, "ANAIN1", "input", false},
        VendorNameCase{Intel, "ADC_VREF", "input", false}));

// Lattice clock-capable PCLK pins and the short configuration names SN, SI, SO and MCLK are
// general input/output, while JTAGEN is an input.
INSTANTIATE_TEST_SUITE_P(LatticeNames, VendorPinNames,
    testing::Values(VendorNameCase{Lattice, "PCLKT0_0", "bidirectional", false},
        VendorNameCase{Lattice, "PCLKC6_1", "bidirectional", false}, VendorNameCase{Lattice, "JTAGEN", "input", false},
        VendorNameCase{Lattice, "SN", "bidirectional", false}, VendorNameCase{Lattice, "SI", "bidirectional", false},
        VendorNameCase{Lattice, "SO", "bidirectional", false},
        VendorNameCase{Lattice, "MCLK", "bidirectional", false}));

// A name with further functions joined by "/" is the pin its own name says.
INSTANTIATE_TEST_SUITE_P(JoinedFunctions, VendorPinNames,
    testing::Values(VendorNameCase{Intel, "IO/RZQ_0", "bidirectional", false},
        VendorNameCase{Intel, "IO/nCSO/DIFFIO_RX_B1p", "bidirectional", false},
        VendorNameCase{Intel, "GXB_RX_L0p/RX_CH0p", "input", false},
        VendorNameCase{Intel, "nCONFIG/INIT_DONE", "input", false},
        VendorNameCase{Lattice, "PT19A/PCLKT0_0", "bidirectional", false},
        VendorNameCase{Gowin, "IOL2A/GCLKT_3", "bidirectional", false},
        // A first word of no rule leaves the whole name to the rules.
        VendorNameCase{Intel, "X/GND", "ground", false}));

// The Xilinx GTZ transceiver pins follow the receive, transmit and reference-clock rules.
// MGTZ_SENSE_AGND_L is passive rather than ground although it holds AGND, and the
// reference-resistor and thermal pins are passive too.
INSTANTIATE_TEST_SUITE_P(XilinxGtzTransceivers, VendorPinNames,
    testing::Values(VendorNameCase{Xilinx, "MGTZTXP0_L", "output", false},
        VendorNameCase{Xilinx, "MGTZTXN7_R", "output", false}, VendorNameCase{Xilinx, "MGTZRXP0_L", "input", false},
        VendorNameCase{Xilinx, "MGTZRXN3_R", "input", false}, VendorNameCase{Xilinx, "MGTZREFCLK0P_L", "input", false},
        VendorNameCase{Xilinx, "MGTZREFCLK1N_R", "input", false},
        VendorNameCase{Xilinx, "MGTZ_R_REF_L", "passive", false},
        VendorNameCase{Xilinx, "MGTZRREF_L", "passive", false},
        VendorNameCase{Xilinx, "MGTZ_SENSE_AGND_L", "passive", false},
        VendorNameCase{Xilinx, "MGTZ_THERM_IN_L", "passive", false}));

// Patterns: `*` any run, `#` a digit; and the footnote marks a name sheds.
TEST(NamePattern, MatchesDigitsAndRunsOnly)
{
    // "NC" against "NCE" and "A*B*C" against "AXBYBZCD" fail, so a pattern must cover the whole
    // name. "PL#*" fails on "PL", so '#' needs a digit, and "DATA[#*]" treats brackets as plain
    // characters. "*_TX*" fails on "TXD" because the underscore is literal.
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"NC", "NC", true},
        {"NC", "NCE", false},
        {"PL#*", "PL2A", true},
        {"PL#*", "PLL_CLK", false},
        {"PL#*", "PL", false},
        {"*GND*", "GXB_GND", true},
        {"*GND*", "GN_D", false},
        {"PLL*CLKOUT*", "PLL_L1_CLKOUTP", true},
        {"PLL*CLKOUT*", "PLL_L1_CLKINP", false},
        {"DATA[#*]", "DATA[12]", true},
        {"DATA[#*]", "DATA[X]", false},
        {"*_TX*", "XCVR_0_TX0_P", true},
        {"*_TX*", "TXD", false},
        {"A*B*C", "AXBYBZC", true},
        {"A*B*C", "AXBYBZCD", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesNamePattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;

    // Only a trailing mark is shed, such as "(NOTE n)", "(NOTES …)", "(n)" or "*", and several in
    // a row. A name that is only a mark stays as it is, as do "VCC (X)" and "(N.C.)" in
    // parentheses that are no note and brackets such as "DATA[1]".
    const struct {
        const char* name;
        const char* bare;
    } marks[] = {
        {"NC (NOTE 3)", "NC"},
        {"NC(2)", "NC"},
        {"NC*", "NC"},
        {"NC (NOTES 1, 2) *", "NC"},
        {"NO CONNECT (N.C.)", "NO CONNECT (N.C.)"},
        {"DATA[1]", "DATA[1]"},
        {"(1)", "(1)"},
        {"*", "*"},
        {"VCC (X)", "VCC (X)"},
    };
    for (const auto& m : marks)
        EXPECT_EQ(withoutFootnoteMarks(m.name), m.bare) << m.name;
}

}  // namespace
}  // namespace kelvane
