#include <gtest/gtest.h>

#include "Files.h"
#include "kicad/VendorPinKinds.h"

namespace kelvane {
namespace {

// A vendor's pin-type column decides the type where it states one; a name the
// rules know keeps its place on the symbol, one they don't takes the column's.
TEST(VendorPinType, ColumnValueAndNameGiveTheType)
{
    const struct {
        Vendor vendor;
        const char16_t* column;
        const char16_t* name;
        const char* type;
        PinPlace place;
    } cases[] = {
        {Vendor::Lattice, u"DPIO", u"IOL_2A", "bidirectional", PinPlace::Side},
        {Vendor::Lattice, u"PIO", u"IOB_56", "bidirectional", PinPlace::Side},
        {Vendor::Lattice, u"FIO", u"PIO_X", "bidirectional", PinPlace::Side},
        {Vendor::Lattice, u"GBIN", u"IOT_198/GBIN0", "bidirectional", PinPlace::Side},
        {Vendor::Lattice, u"SPI", u"SPI_SO", "bidirectional", PinPlace::Side},
        {Vendor::Lattice, u"LED", u"RGB0", "bidirectional", PinPlace::Side},
        {Vendor::Lattice, u"CONFIG", u"CDONE", "open_collector", PinPlace::Side},
        {Vendor::Lattice, u"CONFIG", u"CRESET_B", "input", PinPlace::Side},
        {Vendor::Lattice, u"CONFIG", u"MYSTERY", "passive", PinPlace::Side},
        {Vendor::Lattice, u"VCC", u"VCC", "power_in", PinPlace::Top},
        {Vendor::Lattice, u"VCCIO", u"VCCIO_3", "power_in", PinPlace::Top},
        {Vendor::Lattice, u"VCCPLL", u"VCCPLL0", "power_in", PinPlace::Top},
        {Vendor::Lattice, u"VPP", u"VPP_2V5", "power_in", PinPlace::Top},
        {Vendor::Lattice, u"vcc", u"SUPPLY_X", "power_in", PinPlace::Top},
        {Vendor::Lattice, u"GND", u"GND", "power_in", PinPlace::Bottom},
        {Vendor::Lattice, u"GNDPLL", u"GNDPLL0", "power_in", PinPlace::Bottom},
        {Vendor::Lattice, u"GND_LED", u"LEDGROUND", "power_in", PinPlace::Bottom},
        {Vendor::Lattice, u"NC", u"NC", "no_connect", PinPlace::Inside},
        {Vendor::Lattice, u"", u"SPI_SO", "passive", PinPlace::Side},
        {Vendor::Microchip, u"I/O", u"HSIO12PB0", "bidirectional", PinPlace::Side},
        {Vendor::Microchip, u"I", u"GPIO2PB1", "input", PinPlace::Side},
        {Vendor::Microchip, u"O", u"MSSIO14B2", "output", PinPlace::Side},
        {Vendor::Microchip, u"HSI", u"XCVR_0_RX0_P", "input", PinPlace::Side},
        {Vendor::Microchip, u"HSO", u"XCVR_0_TX0_P", "output", PinPlace::Side},
        {Vendor::Microchip, u" I ", u"SOME_INPUT", "input", PinPlace::Side},
        {Vendor::Microchip, u"N/A", u"VDDAUX", "power_in", PinPlace::Top},
        {Vendor::Microchip, u"N/A", u"VSS", "power_in", PinPlace::Bottom},
        {Vendor::Microchip, u"N/A", u"NC", "no_connect", PinPlace::Inside},
        {Vendor::Microchip, u"N/A", u"VREF1", "input", PinPlace::Side},
        // A supply whose direction column is off says power all the same: the column wins.
        {Vendor::Microchip, u"I", u"VDD18", "input", PinPlace::Side},
    };
    for (const auto& c : cases) {
        const PinClass kind = classifyPin(c.name, c.column, c.vendor);
        EXPECT_EQ(typeToken(kind.type), c.type) << test::narrow(c.column) << " " << test::narrow(c.name);
        EXPECT_EQ(kind.place, c.place) << test::narrow(c.column) << " " << test::narrow(c.name);
    }
}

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
        const PinClass kind = classifyPin(c.name, Vendor::Microchip);
        EXPECT_EQ(typeToken(kind.type), c.type) << test::narrow(c.name);
        EXPECT_EQ(kind.place, c.place) << test::narrow(c.name);
    }
}

}  // namespace
}  // namespace kelvane
