/*
 * Tests how a symbol's pins are divided into units and how pair names sort. Each case builds
 * CollectedPin records, classifies every name with classifyPin, and passes UnitPin views pointing
 * at those records to divideIntoUnits; the named units that come back are flattened to text for
 * comparison. PowerSplit also lays each unit out with layOutUnit to count the pins it shows. The
 * last test checks signalCompare and samePair on runs of names that must sort as written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Files.h"
#include "kicad/SignalOrder.h"
#include "kicad/UnitDivision.h"
#include "kicad/VendorPinKinds.h"
#include "vendors/KnownVendors.h"
#include "vendors/xilinx/XilinxPinKinds.h"

namespace kelvane {
namespace {

// vendor chooses the naming rules that classifyPin and divideIntoUnits apply.
struct DivisionCase {
    const char* title;
    Vendor vendor;
    // Each pin as "bank name", in file order.
    std::vector<std::pair<const char*, const char*>> pins;
    // Each unit as "name: pin names", in file order (power and ground by name), hidden pins last.
    std::vector<std::string> units;
};

void PrintTo(const DivisionCase& c, std::ostream* os)
{
    *os << c.title;
}

class UnitsByStructure : public testing::TestWithParam<DivisionCase> {};

TEST_P(UnitsByStructure, FollowTheBanksAndTheKindsOfPin)
{
    const DivisionCase& c = GetParam();
    // collected is filled completely before any pointer to it is taken; a push_back afterwards
    // could move its elements and leave the UnitPin pointers dangling.
    std::vector<CollectedPin> collected;
    // Pin numbers run 1, 2, 3, and so on, because collected.size() is read before each push_back.
    for (const auto& [bank, name] : c.pins)
        collected.push_back(CollectedPin{
            test::widen(std::to_string(collected.size() + 1)), test::widen(name), test::widen(bank), u"A", 1});
    std::vector<UnitPin> pins;
    for (const CollectedPin& pin : collected)
        pins.push_back(UnitPin{&pin, classifyPin(pin.name, c.vendor)});

    std::vector<std::string> units;
    // Each unit is flattened to "name: pin pin ..." in the order the units come back.
    for (const SymbolUnit& unit : divideIntoUnits(pins, c.vendor, UnitDivision::Structure)) {
        std::string text = test::narrow(unit.name) + ":";
        for (const UnitPin& pin : unit.pins)
            text += " " + test::narrow(pin.pin->name);
        units.push_back(text);
    }
    EXPECT_EQ(units, c.units);
}

// A supply named after a bank joins that bank whatever its bank column says (VCCO_15, VCCIO1,
// VCCPD3A, VDDI0). A supply of a bank with no I/O goes to Power (VCCO_66, VCCIO0, bank 5's VCCIO).
// Bank 0 and its supply, RSVDGND and DNU go to Config. NC joins Config when there is one, else
// Power, else its own unit. Banks and quads follow number order, not file order. Ground alone
// names its own GND unit.
INSTANTIATE_TEST_SUITE_P(Parts, UnitsByStructure,
    testing::Values(DivisionCase{"XilinxBanksTheirSuppliesAndConfigBankZero", &kXilinxProfile,
                        {{"15", "IO_L1P_T0_15"}, {"14", "IO_L1P_T0_14"}, {"NA", "GND"}, {"14", "VCCO_14"},
                            {"0", "DONE_0"}, {"0", "VCCO_0"}, {"NA", "VCCINT"}, {"15", "IO_L1N_T0_15"}, {"NA", "NC"},
                            {"NA", "VCCO_15"}, {"NA", "RSVDGND"}},
                        {"Bank 14: IO_L1P_T0_14 VCCO_14", "Bank 15: IO_L1P_T0_15 IO_L1N_T0_15 VCCO_15",
                            "Config: DONE_0 VCCO_0 RSVDGND NC", "Power: VCCINT GND"}},
        DivisionCase{"XilinxQuadsProcessorBanksAndBanksOfSuppliesOnly", &kXilinxProfile,
            {{"224", "MGTREFCLK0P_224"}, {"224", "MGTAVTTRCAL_224"}, {"500", "PS_MIO0_500"}, {"500", "VCCO_PSIO0_500"},
                {"103", "GTY_REFCLKP0_103"}, {"66", "VCCO_66"}, {"NA", "MGTAVCC"}, {"NA", "NC"}},
            {"Quad 103: GTY_REFCLKP0_103", "Quad 224: MGTREFCLK0P_224 MGTAVTTRCAL_224",
                "PS Bank 500: PS_MIO0_500 VCCO_PSIO0_500", "Power: MGTAVCC VCCO_66 NC"}},
        DivisionCase{"IntelBanksBlocksHpsAndSdm", &kIntelProfile,
            {{"B1", "IO"}, {"NA", "VCCIO1"}, {"3A", "IO"}, {"NA", "VREFB3AN0"}, {"NA", "VCCIO3A"},
                {"GXB_L0", "GXB_RX_L0p"}, {"GXB_L0", "REFCLK_GXBL0_CHTp"}, {"HPS", "IO"}, {"SDM", "SDM_IO0"},
                {"NA", "nCONFIG"}, {"NA", "VCCPD3A"}, {"NA", "DNU"}, {"NA", "GND"}},
            {"Bank 1: IO VCCIO1", "Bank 3A: IO VREFB3AN0 VCCIO3A VCCPD3A", "GXB L0: GXB_RX_L0p REFCLK_GXBL0_CHTp",
                "HPS: IO", "Config: SDM_IO0 nCONFIG DNU", "GND: GND"}},
        DivisionCase{"LatticeBanksAndDualChannelUnits", &kLatticeProfile,
            {{"7", "PL2A"}, {"7", "VCCIO7"}, {"40", "HDTXP0_D1CH0"}, {"40", "VCCHTX_D1CH0"}, {"NA", "VCCIO0"},
                {"NA", "PROGRAMN"}, {"NA", "VCC"}, {"NA", "VSS"}},
            {"Bank 7: PL2A VCCIO7", "DCU1: HDTXP0_D1CH0 VCCHTX_D1CH0", "Config: PROGRAMN", "Power: VCC VCCIO0 VSS"}},
        DivisionCase{"LatticeSuppliesNamedAfterTheirBank", &kLatticeProfile,
            {{"0", "IOT_41A"}, {"", "VCCIO_0"}, {"1", "IOR_52"}, {"", "SPI_VCCIO1"}, {"", "VCCIO_1"}, {"7", "PL2A"},
                {"-", "VCCIO7"}, {"40", "HDRXP0_D0CH0"}, {"", "VCC"}, {"", "GND"}},
            {"Bank 0: IOT_41A VCCIO_0", "Bank 1: IOR_52 SPI_VCCIO1 VCCIO_1", "Bank 7: PL2A VCCIO7",
                "DCU0: HDRXP0_D0CH0", "Power: VCC GND"}},
        DivisionCase{"IntelSuppliesNamedAfterTheirBankAndNumberedTransceiverBanks", &kIntelProfile,
            {{"3A", "IO"}, {"NA", "VCCIO_3A"}, {"2A", "IO"}, {"NA", "VCCIO2A"}, {"HPS", "IO"}, {"NA", "VCCIO_HPS"},
                {"1C", "GXBL1C_TX_CH0p"}, {"1C", "REFCLK_GXBL1C_CH0p"}, {"NA", "VCCIO"}},
            {"Bank 2A: IO VCCIO2A", "Bank 3A: IO VCCIO_3A", "GXB 1C: GXBL1C_TX_CH0p REFCLK_GXBL1C_CH0p",
                "HPS: IO VCCIO_HPS", "Power: VCCIO"}},
        DivisionCase{"GowinSuppliesNamedAfterTheirBank", &kGowinProfile,
            {{"0", "IOT2A"}, {"", "VCCO0"}, {"1", "IOR3A"}, {"", "VCCO1"}, {"", "VCC"}, {"", "VSS"}},
            {"Bank 0: IOT2A VCCO0", "Bank 1: IOR3A VCCO1", "Power: VCC VSS"}},
        DivisionCase{"MicrochipSuppliesNamedAfterTheirBank", &kMicrochipProfile,
            {{"3", "HSIO12PB3"}, {"", "VDDI3"}, {"0", "GPIO10PB0"}, {"", "VDDI0"}, {"", "VDD"}, {"", "VSS"}},
            {"Bank 0: GPIO10PB0 VDDI0", "Bank 3: HSIO12PB3 VDDI3", "Power: VDD VSS"}},
        DivisionCase{"BankSuppliesInTheirBankByTheRowsBankColumn", &kLatticeProfile,
            {{"2", "PB4A"}, {"2", "VCCIO"}, {"5", "VCCIO"}}, {"Bank 2: PB4A VCCIO", "Power: VCCIO"}},
        DivisionCase{
            "UnconnectedPinsAloneStillMakeAUnit", &kXilinxProfile, {{"NA", "NC"}, {"NA", "NC"}}, {"NC: NC NC"}}),
    [](const auto& info) { return std::string(info.param.title); });

// names is how many distinct names there are, pinsEach how many pins carry each, and units the
// count divideIntoUnits must return.
struct SplitCase {
    const char* title;
    const char16_t* word;  // the names are WORD1, WORD2, ..., or WORD alone for one
    int names;
    int pinsEach;
    std::size_t units;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.title;
}

class PowerSplit : public testing::TestWithParam<SplitCase> {};

// Past a hundred pins shown, grounds and supplies go on in further units; the pins
// of a name are stacked and show as one, so they count once and stay together, and
// no unit is left showing a single pin.
TEST_P(PowerSplit, CountsThePinsShownAndLeavesNoUnitOfOne)
{
    const SplitCase& c = GetParam();
    std::vector<CollectedPin> collected;
    // Pins are added round by round across the names, so the pins of one name are spread through
    // the list and must still end up together.
    for (int pin = 0; pin < c.pinsEach; ++pin) {
        for (int name = 1; name <= c.names; ++name) {
            // With one name the word stands alone, as VCCINT; otherwise a number follows it, as
            // VCCAUX1 and VCCAUX2.
            const std::u16string suffix = c.names == 1 ? u"" : test::widen(std::to_string(name));
            collected.push_back(
                CollectedPin{test::widen(std::to_string(collected.size() + 1)), c.word + suffix, u"NA", u"A", 1});
        }
    }
    std::vector<UnitPin> pins;
    for (const CollectedPin& pin : collected)
        pins.push_back(UnitPin{&pin, classifyPin(pin.name)});

    const auto units = divideIntoUnits(pins, &kXilinxProfile, UnitDivision::Structure);
    ASSERT_EQ(units.size(), c.units);
    // Units are named GND or Power, and later ones are numbered from 2: Power, Power 2, Power 3.
    const std::u16string kind = std::u16string(c.word) == u"GND" ? u"GND" : u"Power";
    std::map<std::u16string, std::size_t> unitOfName;
    std::size_t placed = 0;
    for (std::size_t index = 0; index < units.size(); ++index) {
        const SymbolUnit& unit = units[index];
        EXPECT_EQ(unit.name, index == 0 ? kind : kind + u" " + test::widen(std::to_string(index + 1)));
        const UnitGeometry geometry = layOutUnit(unit.pins, unit.name, 150);
        const auto shown =
            std::count_if(geometry.pins.begin(), geometry.pins.end(), [](const PlacedPin& pin) { return !pin.hidden; });
        // No unit shows more than 100 pins; once there is more than one unit, each must show at
        // least two.
        EXPECT_LE(shown, 100) << test::narrow(unit.name);
        if (units.size() > 1) {
            EXPECT_GE(shown, 2) << test::narrow(unit.name);
        }
        for (const UnitPin& pin : unit.pins) {
            // emplace keeps the first unit a name appeared in, so meeting the same name in a later
            // unit fails the check.
            const auto [at, first] = unitOfName.emplace(pin.pin->name, index);
            EXPECT_EQ(at->second, index) << test::narrow(pin.pin->name) << " split over units";
        }
        placed += unit.pins.size();
    }
    // The pin counts across all units add up to the pins collected, so none is dropped or doubled.
    EXPECT_EQ(placed, collected.size());
}

// NinetyNineSupplies has 297 pins but 99 shown, so one unit. HundredAndOneSupplies shows 101, one
// past 100, so two units, neither showing one pin. TwoHundredFiftySupplies shows 250, so three.
// FiveHundredPinsOfOneSupply stacks all 500 under one name, which shows once, so one unit.
INSTANTIATE_TEST_SUITE_P(Counts, PowerSplit,
    testing::Values(SplitCase{"OneSupply", u"VCCINT", 1, 1, 1}, SplitCase{"NinetyNineSupplies", u"VCCAUX", 99, 3, 1},
        SplitCase{"HundredAndOneSupplies", u"VCCAUX", 101, 3, 2},
        SplitCase{"TwoHundredFiftySupplies", u"VCCAUX", 250, 2, 3},
        SplitCase{"HundredAndOneGrounds", u"GND", 101, 1, 2},
        SplitCase{"FiveHundredPinsOfOneSupply", u"VCCINT", 1, 500, 1},
        SplitCase{"FiveHundredGroundsOfOneName", u"GND", 1, 500, 1}),
    [](const auto& info) { return std::string(info.param.title); });

// Each vendor's pairs in the order a designer reads them: P above N, pairs by index.
TEST(SignalOrder, PutsPAboveNAndPairsInNaturalOrder)
{
    // Each run must sort exactly as written, checked pair by pair in both directions.
    const std::vector<std::vector<std::u16string>> runs{
        {u"IO_L1P_T0_14", u"IO_L1N_T0_14", u"IO_L2P_T0_14", u"IO_L2N_T0_14", u"IO_L10P_T1_14", u"IO_L10N_T1_14"},
        // The words after the pair's index differ between its two pins.
        {u"IO_L3P_T0_DQS_PUDC_B_14", u"IO_L3N_T0_DQS_EMCCLK_14", u"IO_L3P_T0_DQS_PUDC_B_15", u"IO_L3N_T0_DQS_15",
            u"IO_L4P_T0_D04_14", u"IO_L4N_T0_D05_14"},
        {u"MGTXRXP0_115", u"MGTXRXN0_115", u"MGTXRXP1_115", u"MGTXRXN1_115"},
        {u"MGTREFCLK0P_115", u"MGTREFCLK0N_115"},
        {u"GXB_RX_L0p", u"GXB_RX_L0n", u"REFCLK0p", u"REFCLK0n"},
        {u"HDRXP0_D0CH0", u"HDRXN0_D0CH0", u"REFCLKP_D0", u"REFCLKN_D0"},
        {u"VP_0", u"VN_0"},
        {u"DXP_0", u"DXN_0", u"VREFP_0", u"VREFN_0"},
        // Functions joined by "/" on either pin, before or after the pair's own name.
        {u"IO/DIFFIO_RX_L1p", u"IO/DATA1/DIFFIO_RX_L1n/DQ1L", u"IO/nCSO/DIFFIO_RX_L2p", u"IO/DIFFIO_RX_L2n"},
        {u"GXB_RX_L0p/RX_CH0p", u"GXB_RX_L0n/RX_CH0n"},
        // No pair: natural order.
        {u"IO_0", u"IO_1", u"PLN", u"PLP"},
        {u"PT19A/PCLKT0_0", u"PT19B/PCLKC0_0"},
    };
    for (const auto& run : runs) {
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            EXPECT_LT(signalCompare(run[i], run[i + 1]), 0)
                << test::narrow(run[i]) << " before " << test::narrow(run[i + 1]);
            EXPECT_GT(signalCompare(run[i + 1], run[i]), 0)
                << test::narrow(run[i + 1]) << " after " << test::narrow(run[i]);
        }
    }
    // samePair needs the same pair index with P against N. The words after the index may differ,
    // but identical names, different indexes and different banks (_14 against _15) are no pair.
    EXPECT_TRUE(samePair(u"IO_L1P_T0_14", u"IO_L1N_T0_14"));
    EXPECT_FALSE(samePair(u"IO_L1P_T0_14", u"IO_L2N_T0_14"));
    EXPECT_FALSE(samePair(u"IO_L1P_T0_14", u"IO_L1P_T0_14"));
    EXPECT_TRUE(samePair(u"IO_L3P_T0_DQS_PUDC_B_14", u"IO_L3N_T0_DQS_EMCCLK_14"));
    EXPECT_FALSE(samePair(u"IO_L3P_T0_DQS_PUDC_B_14", u"IO_L3N_T0_DQS_15"));
    EXPECT_TRUE(samePair(u"IO/DATA1/DIFFIO_RX_L1p", u"IO/DIFFIO_RX_L1n/DQ1L"));
    EXPECT_FALSE(samePair(u"IO/DIFFIO_RX_L1p", u"IO/DIFFIO_RX_L2n"));
}

}  // namespace
}  // namespace kelvane
