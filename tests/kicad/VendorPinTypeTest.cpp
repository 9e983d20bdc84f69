/*
 * Checks how classifyPin types a pin and places it on the symbol when given a vendor profile. Each
 * case names the expected type as typeToken spells it and the expected place: top for supplies,
 * bottom for grounds, inside for unconnected pins and a side for the rest. The first test passes a
 * pin-type column value with the name, the second the name alone.
 */
#include <gtest/gtest.h>

#include "Files.h"
#include "kicad/VendorPinKinds.h"
#include "vendors/KnownVendors.h"

namespace kelvane {
namespace {

// A vendor's pin-type column decides the type where it states one; a name the
// rules know keeps its place on the symbol, one they don't takes the column's.
TEST(VendorPinType, ColumnValueAndNameGiveTheType)
{
    // The cases expect a value such as DPIO or VCC to set the type whatever its case or
    // surrounding blanks. Values such as CONFIG and N/A leave the type to the name, so an unknown
    // name like MYSTERY falls to passive. An empty column leaves SPI_SO passive where the SPI
    // column makes it bidirectional.
    const struct {
        Vendor vendor;
        const char16_t* column;
        const char16_t* name;
        const char* type;
        PinPlace place;
    } cases[] = {
        {&kLatticeProfile, u"DPIO", u"IOL_2A", "bidirectional", PinPlace::Side},
        {&kLatticeProfile, u"PIO", u"IOB_56", "bidirectional", PinPlace::Side},
        {&kLatticeProfile, u"FIO", u"PIO_X", "bidirectional", PinPlace::Side},
        {&kLatticeProfile, u"GBIN", u"IOT_198/GBIN0", "bidirectional", PinPlace::Side},
        {&kLatticeProfile, u"SPI", u"SPI_SO", "bidirectional", PinPlace::Side},
        {&kLatticeProfile, u"LED", u"RGB0", "bidirectional", PinPlace::Side},
        {&kLatticeProfile, u"CONFIG", u"CDONE", "open_collector", PinPlace::Side},
        {&kLatticeProfile, u"CONFIG", u"CRESET_B", "input", PinPlace::Side},
        {&kLatticeProfile, u"CONFIG", u"MYSTERY", "passive", PinPlace::Side},
        {&kLatticeProfile, u"VCC", u"VCC", "power_in", PinPlace::Top},
        {&kLatticeProfile, u"VCCIO", u"VCCIO_3", "power_in", PinPlace::Top},
        {&kLatticeProfile, u"VCCPLL", u"VCCPLL0", "power_in", PinPlace::Top},
        {&kLatticeProfile, u"VPP", u"VPP_2V5", "power_in", PinPlace::Top},
        {&kLatticeProfile, u"vcc", u"SUPPLY_X", "power_in", PinPlace::Top},
        {&kLatticeProfile, u"GND", u"GND", "power_in", PinPlace::Bottom},
        {&kLatticeProfile, u"GNDPLL", u"GNDPLL0", "power_in", PinPlace::Bottom},
        {&kLatticeProfile, u"GND_LED", u"LEDGROUND", "power_in", PinPlace::Bottom},
        {&kLatticeProfile, u"NC", u"NC", "no_connect", PinPlace::Inside},
        {&kLatticeProfile, u"", u"SPI_SO", "passive", PinPlace::Side},
        {&kMicrochipProfile, u"I/O", u"HSIO12PB0", "bidirectional", PinPlace::Side},
        {&kMicrochipProfile, u"I", u"GPIO2PB1", "input", PinPlace::Side},
        {&kMicrochipProfile, u"O", u"MSSIO14B2", "output", PinPlace::Side},
        {&kMicrochipProfile, u"HSI", u"XCVR_0_RX0_P", "input", PinPlace::Side},
        {&kMicrochipProfile, u"HSO", u"XCVR_0_TX0_P", "output", PinPlace::Side},
        {&kMicrochipProfile, u" I ", u"SOME_INPUT", "input", PinPlace::Side},
        {&kMicrochipProfile, u"N/A", u"VDDAUX", "power_in", PinPlace::Top},
        {&kMicrochipProfile, u"N/A", u"VSS", "power_in", PinPlace::Bottom},
        {&kMicrochipProfile, u"N/A", u"NC", "no_connect", PinPlace::Inside},
        {&kMicrochipProfile, u"N/A", u"VREF1", "input", PinPlace::Side},
        // A supply whose direction column is off says power all the same: the column wins.
        {&kMicrochipProfile, u"I", u"VDD18", "input", PinPlace::Side},
    };
    // The column goes between name and profile; both checks print column and name, so a failing
    // case can be told from the others.
    for (const auto& c : cases) {
        const PinClass kind = classifyPin(c.name, c.column, c.vendor);
        EXPECT_EQ(typeToken(kind.type), c.type) << test::narrow(c.column) << " " << test::narrow(c.name);
        EXPECT_EQ(kind.place, c.place) << test::narrow(c.column) << " " << test::narrow(c.name);
    }
}

// Without a column, the profile's name rules alone decide. The cases expect GPIO names with bank
// suffixes to be bidirectional and a bare GPIO to fall to passive.
TEST(VendorPinType, MicrochipNamesWithoutAColumn)
{
    const struct {
        const char16_t* name;
        const char* type;
        PinPlace place;
    } cases[] = {
        {u"HSIO12PB0", "bidirectional", PinPlace::Side},
        {u"GPIO5NB1", "bidirectional", PinPlace::Side},
        {u"MSSIO14B2", "bidirectional", PinPlace::Side},
        {u"XCVR_0_RX0_P", "input", PinPlace::Side},
        {u"XCVR_0_TX0_N", "output", PinPlace::Side},
        {u"XCVR_0A_REFCLK_P", "input", PinPlace::Side},
        {u"VDD", "power_in", PinPlace::Top},
        {u"VDDI1", "power_in", PinPlace::Top},
        {u"VDDA25", "power_in", PinPlace::Top},
        {u"VSS", "power_in", PinPlace::Bottom},
        {u"NC", "no_connect", PinPlace::Inside},
        {u"TCK", "input", PinPlace::Side},
        {u"TRSTB", "input", PinPlace::Side},
        {u"TDO", "output", PinPlace::Side},
        {u"DEVRST_N", "input", PinPlace::Side},
        {u"FF_EXIT_N", "input", PinPlace::Side},
        {u"VREF1", "input", PinPlace::Side},
        {u"GPIO", "passive", PinPlace::Side},
    };
    for (const auto& c : cases) {
        const PinClass kind = classifyPin(c.name, &kMicrochipProfile);
        EXPECT_EQ(typeToken(kind.type), c.type) << test::narrow(c.name);
        EXPECT_EQ(kind.place, c.place) << test::narrow(c.name);
    }
}

}  // namespace
}  // namespace kelvane
