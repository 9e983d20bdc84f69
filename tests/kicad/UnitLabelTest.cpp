/*
 * Checks the label unitLabel gives a unit from its pins. Each case's pins become CollectedPin
 * records with number "1" and are classified by name, and the label is compared with the expected
 * one. The cases expect a bank key to lead as "Bank N", and other names to follow in file order
 * without repeats, stopping at three with "...". When names are empty they expect "Gate-" plus the
 * group, and "Pins" when even the group is empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files.h"
#include "kicad/UnitLabel.h"
#include "vendors/xilinx/XilinxPinKinds.h"

namespace kelvane {
namespace {

struct LabelPin {
    const char* name;
    const char* groupKey;
    const char* group;
};

struct LabelCase {
    const char* title;
    std::vector<LabelPin> pins;
    std::u16string label;
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.title;
}

class UnitLabels : public testing::TestWithParam<LabelCase> {};

TEST_P(UnitLabels, SayWhatTheGroupIs)
{
    std::vector<CollectedPin> collected;
    for (const LabelPin& pin : GetParam().pins)
        collected.push_back(
            CollectedPin{u"1", test::widen(pin.name), test::widen(pin.groupKey), test::widen(pin.group), 1});
    // Every record is in collected before any address is taken; a later push_back could reallocate
    // and leave the UnitPin pointers dangling.
    std::vector<UnitPin> pins;
    for (const CollectedPin& pin : collected)
        pins.push_back(UnitPin{&pin, classifyPin(pin.name)});

    EXPECT_EQ(unitLabel(pins), GetParam().label);
}

// The name generator makes each title the test's name, so titles must stay unique and usable as
// identifiers.
INSTANTIATE_TEST_SUITE_P(Groups, UnitLabels,
    testing::Values(LabelCase{"Bank", {{"IO_L1P_T0_14", "14", "A"}, {"IO_L1N_T0_14", "14", "A"}}, u"Bank 14"},
        LabelCase{"Grounds", {{"GND", "NA", "B"}, {"GND", "NA", "B"}}, u"GND"},
        LabelCase{"Supplies", {{"VCCINT", "NA", "C"}, {"VCCAUX", "NA", "C"}}, u"VCCINT, VCCAUX"},
        LabelCase{"BankFirstThenTheRestInFileOrder",
            {{"VCCINT", "NA", "C"}, {"VCCO_64", "64", "C"}, {"VCCO_65", "65", "C"}, {"IO_L2P_T0_65", "65", "C"}},
            u"Bank 65, VCCINT, VCCO_64, ..."},
        LabelCase{"Unconnected", {{"GND", "NA", "F"}, {"NC", "NA", "F"}, {"NC", "NA", "F"}}, u"GND, NC"},
        LabelCase{"SignalsOfNoBankByName", {{"DXP_0", "NA", "D"}, {"DXN_0", "NA", "D"}}, u"DXP_0, DXN_0"},
        LabelCase{"NothingToSayButTheGroup", {{"", "", ""}, {"", "", "C"}}, u"Gate-C"},
        LabelCase{"NothingToSayAtAll", {{"", "", ""}}, u"Pins"}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace kelvane
