#include <gtest/gtest.h>

#include <string>

#include "Files.h"
#include "kicad/PinClassifier.h"

namespace kelvane {
namespace {

struct NameCase {
    const char* name;
    ElectricalType type;
    PinPlace place;
    const char* rule;  // empty: no rule knows the name
};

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
    EXPECT_EQ(kind.rule, GetParam().rule);
}

constexpr auto In = ElectricalType::Input;
constexpr auto Out = ElectricalType::Output;
constexpr auto Both = ElectricalType::Bidirectional;
constexpr auto Power = ElectricalType::PowerIn;
constexpr auto Passive = ElectricalType::Passive;
constexpr auto NoConnect = ElectricalType::NoConnect;
constexpr auto Side = PinPlace::Side;
constexpr auto Top = PinPlace::Top;
constexpr auto Bottom = PinPlace::Bottom;
constexpr auto Inside = PinPlace::Inside;

INSTANTIATE_TEST_SUITE_P(InputOutput, PinNames,
    testing::Values(NameCase{"IO_L1P_T0_AD0P_35", Both, Side, "input/output"},
        NameCase{"IO_0_14", Both, Side, "input/output"}, NameCase{"IO_L6N_T0_VREF_12", Both, Side, "input/output"},
        NameCase{"io_l2p_t0_65", Both, Side, "input/output"}, NameCase{"PS_MIO12_500", Both, Side, "input/output"},
        NameCase{"PMC_MIO37_501", Both, Side, "input/output"}, NameCase{"IOX_1", Passive, Side, ""}));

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

INSTANTIATE_TEST_SUITE_P(ConfigurationAndMemory, PinNames,
    testing::Values(NameCase{"CCLK_0", Both, Side, "configuration, both ways"},
        NameCase{"DONE_0", Both, Side, "configuration, both ways"},
        NameCase{"PS_INIT_B_503", Both, Side, "configuration, both ways"},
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

INSTANTIATE_TEST_SUITE_P(DataConverters, PinNames,
    testing::Values(NameCase{"ADC_VIN_I01_P_224", In, Side, "data converter input"},
        NameCase{"DAC_VOUT0_P_228", Out, Side, "data converter output"},
        NameCase{"ADC_CLK_N_225", In, Side, "data converter clock"},
        NameCase{"SYSREF_P_228", In, Side, "data converter clock"},
        NameCase{"ADC_VCM01_224", Passive, Side, "common-mode voltage"},
        NameCase{"VCM23_224", Passive, Side, "common-mode voltage"},
        NameCase{"ADC_REXT_224", Passive, Side, "calibration resistor"}, NameCase{"DAC_AVCC_228", Power, Top, "supply"},
        NameCase{"ADC_GND_224", Power, Bottom, "ground"}));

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

}  // namespace
}  // namespace kelvane
