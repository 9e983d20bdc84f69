/*
 * Checks the geometry layOutUnit gives a unit. The fixture turns each shape into numbered,
 * classified pins and lays them out once per test. One test boxes the label and every visible pin
 * name in mils, and requires each box inside the body and clear of the rest. Another requires each
 * pin to be placed once and on the grid, with shared spots only for same-named connectable pins.
 * Plain tests fix the steps of pinLengthFor and the forty-character cut of shownPinName.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Files.h"
#include "kicad/UnitLayout.h"
#include "vendors/xilinx/XilinxPinKinds.h"

namespace kelvane {
namespace {

// A unit's pins by name and count; numbers are made up in order.
struct UnitShape {
    const char* name;
    std::vector<std::pair<std::string, int>> pins;
    std::u16string label;
};

void PrintTo(const UnitShape& c, std::ostream* os)
{
    *os << c.name;
}

// Where text is drawn, in mils: a box that others may not overlap.
struct Box {
    int left, bottom, right, top;
    std::string what;
};

// Strict comparisons make the intervals open, so boxes that merely touch do not overlap: x spans
// 0..100 and 100..200 give 100 < 100, false.
bool overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The label box is centred on x = 0 at labelY. Each visible name starts pinLength plus
// kPinNameOffsetMils from the pin's point, runs its shown width along the pin and is kTextMils
// across.
std::vector<Box> textBoxes(const UnitGeometry& unit, std::u16string_view label, int pinLength)
{
    std::vector<Box> boxes;
    const int half = kTextMils / 2;
    const int labelWidth = textWidthMils(label);
    // Splitting the width as w/2 and w - w/2 keeps odd widths whole: 101 mils runs from -50 to 51.
    boxes.push_back(Box{-labelWidth / 2, unit.labelY - half, labelWidth - labelWidth / 2, unit.labelY + half, "label"});
    for (const PlacedPin& pin : unit.pins) {
        if (pin.hidden)
            continue;
        const int width = textWidthMils(shownPinName(pin.pin->name));
        const int from = pinLength + kPinNameOffsetMils;
        const std::string what = "name of " + test::narrow(pin.pin->name);
        // Angle 0 sets the text right of the point, 180 left and 270 below it; every other angle
        // sets it above.
        switch (pin.angle) {
        case 0:
            boxes.push_back(Box{pin.x + from, pin.y - half, pin.x + from + width, pin.y + half, what});
            break;
        case 180:
            boxes.push_back(Box{pin.x - from - width, pin.y - half, pin.x - from, pin.y + half, what});
            break;
        case 270:
            boxes.push_back(Box{pin.x - half, pin.y - from - width, pin.x + half, pin.y - from, what});
            break;
        default:
            boxes.push_back(Box{pin.x - half, pin.y + from, pin.x + half, pin.y + from + width, what});
            break;
        }
    }
    return boxes;
}

class UnitLayouts : public testing::TestWithParam<UnitShape> {
protected:
    void SetUp() override
    {
        // One running count across all entries makes the numbers A1, A2, ... distinct even where
        // names repeat; every pin shares group key "0" and group "A".
        int number = 0;
        for (const auto& [name, count] : GetParam().pins) {
            for (int i = 0; i < count; ++i)
                collected_.push_back(
                    CollectedPin{u"A" + test::widen(std::to_string(++number)), test::widen(name), u"0", u"A", 1});
        }
        // collected_ is complete before pins_ takes addresses into it, and it must not grow
        // afterwards or those pointers would dangle.
        for (const CollectedPin& pin : collected_)
            pins_.push_back(UnitPin{&pin, classifyPin(pin.name)});
        unit_ = layOutUnit(pins_, GetParam().label, kPinLength);
    }

    static constexpr int kPinLength = 150;
    std::vector<CollectedPin> collected_;
    std::vector<UnitPin> pins_;
    UnitGeometry unit_;
};

TEST_P(UnitLayouts, TextsStayInsideTheBodyAndClearOfEachOther)
{
    const auto boxes = textBoxes(unit_, GetParam().label, kPinLength);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        // The body spans plus and minus halfWidth and halfHeight about the origin; a box may touch
        // its edge.
        EXPECT_TRUE(box.left >= -unit_.halfWidth && box.right <= unit_.halfWidth && box.bottom >= -unit_.halfHeight
            && box.top <= unit_.halfHeight)
            << box.what << " leaves the body";
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(box, boxes[j])) << box.what << " overlaps " << boxes[j].what;
    }
}

TEST_P(UnitLayouts, EveryPinOnASpotOfItsOwnUnlessStackedUnderItsName)
{
    // Equal counts together with the insertion check below mean each collected pin is placed
    // exactly once.
    ASSERT_EQ(unit_.pins.size(), collected_.size());
    std::set<const CollectedPin*> placed;
    std::map<std::pair<int, int>, std::vector<const PlacedPin*>> spots;
    for (const PlacedPin& pin : unit_.pins) {
        EXPECT_TRUE(placed.insert(pin.pin).second) << "placed twice";
        // The remainder takes the sign of the coordinate, so any multiple of kGridMils, negative
        // ones included, gives 0 and passes.
        EXPECT_TRUE(pin.x % kGridMils == 0 && pin.y % kGridMils == 0) << test::narrow(pin.pin->name);
        spots[{pin.x, pin.y}].push_back(&pin);
    }
    // A spot may hold several pins only as a stack of one name, such as repeated GND pins; an
    // unconnected pin never shares one.
    for (const auto& [spot, pins] : spots) {
        if (pins.size() == 1)
            continue;
        EXPECT_TRUE(std::all_of(pins.begin(), pins.end(),
            [&](const PlacedPin* p) {
                return p->pin->name == pins.front()->pin->name && p->type != ElectricalType::NoConnect;
            }))
            << "pins of different names, or unconnected ones, stacked at " << spot.first << ", " << spot.second;
    }
    // An unconnected pin must be hidden, with its whole length, x to x + kPinLength, inside the
    // body across, and strictly inside it up and down.
    for (const PlacedPin& pin : unit_.pins) {
        if (pin.type == ElectricalType::NoConnect) {
            EXPECT_TRUE(pin.hidden);
            EXPECT_TRUE(pin.x > -unit_.halfWidth && pin.x + kPinLength <= unit_.halfWidth
                && std::abs(pin.y) < unit_.halfHeight);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, UnitLayouts,
    testing::Values(UnitShape{"OneSignal", {{"IO_L1P_T0_35", 1}}, u"Bank 35"},
        UnitShape{"FullBank",
            {{"IO_0_35", 1}, {"IO_L1P_T0_AD0P_35", 1}, {"IO_L1N_T0_AD0N_35", 1}, {"IO_L12P_T1_MRCC_35", 1},
                {"IO_L12N_T1_MRCC_35", 1}, {"IO_L2P_T0_35", 24}, {"IO_25_VRP_35", 1}},
            u"Bank 35"},
        UnitShape{"SuppliesGroundsAndASignal",
            {{"VCCINT", 20}, {"VCCAUX", 6}, {"VCCBRAM", 3}, {"VCCO_12", 4}, {"VCCO_13", 4}, {"VCCO_14", 4},
                {"VCCO_15", 4}, {"VCCO_MIO0_500", 2}, {"GND", 40}, {"GNDADC_0", 1}, {"IO_L1P_T0_15", 1}},
            u"VCCINT, VCCAUX, VCCBRAM, ..."},
        UnitShape{"GroundsOnly", {{"GND", 64}}, u"GND"},
        UnitShape{"ManyUnconnected", {{"NC", 150}, {"IO_0_16", 2}}, u"Bank 16, NC"},
        UnitShape{"UnconnectedOnly", {{"NC", 7}}, u"NC"},
        UnitShape{"LongNameAndLongLabel",
            {{"IO_L24P_T3_RS0_DCI_VRN_PUDC_B_AND_MORE_THAN_ANYONE_WOULD_NAME_A_PIN_65", 1}, {"VCCO_65", 2}},
            u"Bank 65, VCCO_65, a label longer than any of the names in this unit"}),
    [](const auto& info) { return std::string(info.param.name); });

// A number is drawn centred along its pin; it must clear the body by half a
// character at either end, as far as a pin of at most 300 mil allows.
TEST(PinLength, LeavesRoomForTheLongestNumberWithinOneToThreeHundredMils)
{
    // The expected lengths rise 50 mils a character from 150 at two, held at 100 below and 300
    // above: three characters give 200, six still 300.
    const struct {
        std::size_t characters;
        int length;
    } cases[] = {{0, 100}, {1, 100}, {2, 150}, {3, 200}, {4, 250}, {5, 300}, {6, 300}, {40, 300}};
    for (const auto& c : cases) {
        const int length = pinLengthFor(c.characters);
        EXPECT_EQ(length, c.length) << c.characters << " characters";
        const int number = textWidthMils(std::u16string(c.characters, u'8'));
        // Only numbers whose width plus one text height fits in 300 mils can be covered; for
        // longer ones only the cap applies.
        if (number + kTextMils <= 300) {
            EXPECT_GE(length, number + kTextMils) << c.characters << " characters";
        }
        EXPECT_EQ(length % (kGridMils / 2), 0);
    }
}

TEST(ShownPinName, CutsNamesPastFortyCharactersAtAWord)
{
    // Names of at most forty characters stay whole. Longer ones are cut back to the end of the
    // last word that fits, dropping the separator before it, or cut hard at forty when no word
    // ends in time.
    const struct {
        std::u16string_view name;
        std::u16string_view shown;
    } cases[] = {
        {u"IO_L1P_T0_D00_MOSI_14", u"IO_L1P_T0_D00_MOSI_14"},
        {u"HPS_IOA_1_SDMMC_CCLK_XX", u"HPS_IOA_1_SDMMC_CCLK_XX"},
        // Exactly forty: kept whole.
        {u"IO_L24P_T3_RS0_DCI_VRN_PUDC_B_AND_MORE12", u"IO_L24P_T3_RS0_DCI_VRN_PUDC_B_AND_MORE12"},
        // A word that ends right at forty, and one that runs past it.
        {u"HPS_IOB_3_SDMMC_DATA0_NAND_ADQ0_USB1_CLK_QSPI_SS1_I2C1_SDA_UART0_TX_EMAC2_TXD0",
            u"HPS_IOB_3_SDMMC_DATA0_NAND_ADQ0_USB1_CLK"},
        {u"HPS_IOB_3_SDMMC_DATA0_NAND_ADQ0_USB1_DATA3_QSPI_SS1", u"HPS_IOB_3_SDMMC_DATA0_NAND_ADQ0_USB1"},
        {u"SDM_IO0 / AS_DATA0 / ASDO / CONF_DONE / INIT_DONE", u"SDM_IO0 / AS_DATA0 / ASDO / CONF_DONE"},
        // No word to cut at.
        {u"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ", u"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownPinName(c.name), c.shown) << test::narrow(std::u16string(c.name));
}

// However long the names, a unit is as wide as their shown names make it.
TEST(ShownPinName, KeepsAUnitNoWiderThanFortyCharacterNames)
{
    // This 90-character name and its forty-character cut must give units of equal width, so the
    // layout sizes units by shown names rather than full ones.
    const std::u16string longName =
        u"HPS_IOB_3_SDMMC_DATA0_NAND_ADQ0_USB1_CLK_QSPI_SS1_I2C1_SDA_UART0_TX_EMAC2_TXD0_SPIM1_MOSI";
    const std::u16string shown(shownPinName(longName));
    ASSERT_EQ(shown.size(), 40u);
    const auto widthWith = [](const std::u16string& name) {
        const std::vector<CollectedPin> collected{CollectedPin{u"A1", name, u"HPS", u"A", 1},
            CollectedPin{u"A2", name + u"_2", u"HPS", u"A", 1}, CollectedPin{u"A3", u"IO_3", u"HPS", u"A", 1}};
        std::vector<UnitPin> pins;
        for (const CollectedPin& pin : collected)
            pins.push_back(UnitPin{&pin, classifyPin(pin.name)});
        return layOutUnit(pins, u"HPS", 150).halfWidth;
    };
    EXPECT_EQ(widthWith(longName), widthWith(shown));
    EXPECT_LT(widthWith(longName), 2 * 40 * kTextMils);
}

}  // namespace
}  // namespace kelvane
