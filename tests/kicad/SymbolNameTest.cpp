/*
 * Checks the naming helpers behind the library writer. symbolNameFor splits a device line, or the
 * file name when that line is empty, into part and package. packageFootprint gives a footprint
 * filter, naturalCompare orders names, and partFamily gives a part's family and document. Each
 * helper is tested alone with table-driven cases, its text kept in UTF-16 and converted with
 * test::widen and test::narrow.
 */
#include <gtest/gtest.h>

#include <string>

#include "Files.h"
#include "kicad/NaturalOrder.h"
#include "kicad/PackageFootprints.h"
#include "kicad/PartFamily.h"
#include "kicad/SymbolName.h"
#include "vendors/KnownVendors.h"

namespace kelvane {
namespace {

// An empty devicePackage means the name must come from path; an empty expected package means none
// is recognised.
struct NameCase {
    const char* devicePackage;
    const char* path;
    const char* name;
    const char* part;
    const char* package;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.devicePackage << " / " << c.path;
}

class SymbolNames : public testing::TestWithParam<NameCase> {};

TEST_P(SymbolNames, UpperCaseWithThePackageSetOffWhereItCanBeToldApart)
{
    // Both inputs go in widened to UTF-16, and the name, part and package that come back are
    // narrowed for comparison.
    const SymbolName name = symbolNameFor(test::widen(GetParam().devicePackage), test::widen(GetParam().path));
    EXPECT_EQ(test::narrow(name.name), GetParam().name);
    EXPECT_EQ(test::narrow(name.part), GetParam().part);
    EXPECT_EQ(test::narrow(name.package), GetParam().package);
}

// A dash sets the package off only when a recognised package code follows the part, so
// xc7a35tabc324 stays whole. A dash already present is kept once, and "/" and ":" become
// underscores.
INSTANTIATE_TEST_SUITE_P(FromTheDeviceLine, SymbolNames,
    testing::Values(NameCase{"xc7a35tcsg324", "/p/a.txt", "XC7A35T-CSG324", "XC7A35T", "CSG324"},
        NameCase{"4vfx100ff1152", "/p/a.txt", "4VFX100-FF1152", "4VFX100", "FF1152"},
        NameCase{"kx6lx9tqg44", "/p/a.txt", "KX6LX9-TQG44", "KX6LX9", "TQG44"},
        NameCase{"xczu9egffvb1156", "/p/a.txt", "XCZU9EG-FFVB1156", "XCZU9EG", "FFVB1156"},
        NameCase{"xcvc1902vsva2197", "/p/a.txt", "XCVC1902-VSVA2197", "XCVC1902", "VSVA2197"},
        NameCase{"xc7z020clg484", "/p/a.txt", "XC7Z020-CLG484", "XC7Z020", "CLG484"},
        NameCase{"xc7a35t-csg324", "/p/a.txt", "XC7A35T-CSG324", "XC7A35T", "CSG324"},
        // Nothing that reads as a package: the whole name, upper case.
        NameCase{"kx100", "/p/a.txt", "KX100", "KX100", ""}, NameCase{"ffg1761", "/p/a.txt", "FFG1761", "FFG1761", ""},
        NameCase{"xc7a35tabc324", "/p/a.txt", "XC7A35TABC324", "XC7A35TABC324", ""},
        NameCase{"dev/pkg:x", "/p/a.txt", "DEV_PKG_X", "DEV_PKG_X", ""}));

// From a file name, the extension and a trailing pkg or pinout are dropped, but a stem left empty
// is kept (pinout, pkg), _pinout keeps its underscore, a name beginning with a dot is taken whole,
// and no name at all gives PINOUT. A table name without a dash before _Package stays whole,
// upper-cased.
INSTANTIATE_TEST_SUITE_P(FromTheFileName, SymbolNames,
    testing::Values(NameCase{"", "/p/xc7a35tcsg324pkg.txt", "XC7A35T-CSG324", "XC7A35T", "CSG324"},
        NameCase{"", "/p/xcvu9pflga2104pkg.csv", "XCVU9P-FLGA2104", "XCVU9P", "FLGA2104"},
        NameCase{"", "/p/board.txt", "BOARD", "BOARD", ""},
        NameCase{"", "/p/my pins (rev 2).txt", "MY_PINS__REV_2_", "MY_PINS__REV_2_", ""},
        NameCase{"", "/p/pinout", "PINOUT", "PINOUT", ""}, NameCase{"", "/p/pkg.txt", "PKG", "PKG", ""},
        // The word "pinout" that ends many vendors' file names, with the blank, dash or underscore before it.
        NameCase{"", "/p/GW1N-4_Pinout.xlsx", "GW1N-4", "GW1N-4", ""},
        NameCase{"", "/p/ECP5 Pinout.csv", "ECP5", "ECP5", ""},
        NameCase{"", "/p/xc7a35tcsg324pinout.txt", "XC7A35T-CSG324", "XC7A35T", "CSG324"},
        NameCase{"", "/p/_pinout.txt", "_", "_", ""}, NameCase{"", "/p/.txt", ".TXT", ".TXT", ""},
        NameCase{"", "/p/", "PINOUT", "PINOUT", ""},
        // A pin assignment table: the first device, and the package after the dash before "_Package".
        NameCase{"", "/p/MPFS250T_MPFS250TS-FCVG484_Package_Pin_Assignment_Table_Public.xlsx", "MPFS250T-FCVG484",
            "MPFS250T", "FCVG484"},
        NameCase{"", "/p/MPF300T-FCG1152_Package_Pin_Assignment_Table.xlsx", "MPF300T-FCG1152", "MPF300T", "FCG1152"},
        NameCase{"", "/p/MPF300T_Package_Pin_Assignment_Table.xlsx", "MPF300T_PACKAGE_PIN_ASSIGNMENT_TABLE",
            "MPF300T_PACKAGE_PIN_ASSIGNMENT_TABLE", ""}));

// A package KiCad has no footprint for is filtered to footprints named after the
// vendor and it, "-" and "_" either way.
TEST(FootprintFilter, MatchesOnlyFootprintsNamedAfterTheVendorAndPackage)
{
    // A package with no KiCad footprint gets a filter of the vendor, *, the package and *.
    EXPECT_EQ(packageFootprint(&kXilinxProfile, u"FFVB1156").filter, u"Xilinx*FFVB1156*");
    // Each - and _ in the package becomes ?, matching either one character, and the footprint
    // stays empty.
    EXPECT_EQ(packageFootprint(&kIntelProfile, u"144-PIN_TQFP").filter, u"Intel*144?PIN?TQFP*");
    EXPECT_TRUE(packageFootprint(&kIntelProfile, u"144-PIN_TQFP").footprint.empty());
    // No package gives no filter.
    EXPECT_EQ(packageFootprint(&kLatticeProfile, u"").filter, u"");
}

struct OrderCase {
    const char* before;
    const char* after;
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.before << " < " << c.after;
}

class NaturalOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(NaturalOrder, DigitRunsCountByTheirValue)
{
    const std::u16string before = test::widen(GetParam().before);
    const std::u16string after = test::widen(GetParam().after);
    // Both directions and equality are checked, so each pair must be strictly ordered one way
    // only.
    EXPECT_LT(naturalCompare(before, after), 0);
    EXPECT_GT(naturalCompare(after, before), 0);
    EXPECT_EQ(naturalCompare(before, before), 0);
}

// A9 < A10 by value. A10 < AA1 because digits sort before letters. io_l2 < IO_L3 because case is
// ignored first, and IO_L3 < io_l3 breaks that tie with upper case first. P1 < P01 < P2 puts the
// shorter run first between equal values. X < X1 because a prefix sorts first. The last pair holds
// digit runs past the range of a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(Names, NaturalOrder,
    testing::Values(OrderCase{"IO_L2P_T0_35", "IO_L10P_T1_35"}, OrderCase{"IO_L10N_T1_35", "IO_L10P_T1_35"},
        OrderCase{"A9", "A10"}, OrderCase{"A10", "AA1"}, OrderCase{"VCCO_9", "VCCO_10"}, OrderCase{"io_l2", "IO_L3"},
        OrderCase{"IO_L3", "io_l3"}, OrderCase{"P1", "P01"}, OrderCase{"P01", "P2"}, OrderCase{"X", "X1"},
        OrderCase{"1", "A"}, OrderCase{"N99999999999999999999", "N100000000000000000000"}));

// A part's family gives the keywords and the Datasheet: its packaging and pinout
// guide, else the vendor's page of pinout documents.
TEST(PartFamily, ComesFromThePartsNameByVendor)
{
    const struct {
        Vendor vendor;
        const char16_t* part;
        const char16_t* family;
        const char16_t* documentEnd;
    } cases[] = {
        {&kXilinxProfile, u"XC7A35T", u"Artix-7", u"ug475_7Series_Pkg_Pinout"},
        {&kXilinxProfile, u"XC7Z020", u"Zynq-7000", u"ug865-Zynq-7000-Pkg-Pinout"},
        {&kXilinxProfile, u"XCZU9EG", u"Zynq UltraScale+", u"ug1075-zynq-ultrascale-pkg-pinout"},
        {&kXilinxProfile, u"XCVU9P", u"Virtex UltraScale", u"ug575-ultrascale-pkg-pinout"},
        {&kXilinxProfile, u"XCVC1902", u"Versal", u"am013-versal-pkg-pinout"},
        {&kXilinxProfile, u"XC6SLX45", u"Spartan-6", u"ug385"},
        {&kXilinxProfile, u"KX7A35T", u"", u"package-pinout-files.html"},
        {&kIntelProfile, u"5CGXC4", u"Cyclone V", u"lit-dp.html"},
        {&kIntelProfile, u"EP4CE22", u"Cyclone IV", u"lit-dp.html"},
        {&kLatticeProfile, u"LIFCL-40", u"CrossLink-NX", u"CrossLink-NX"},
        {&kLatticeProfile, u"LATTICE-ECP5", u"", u"FPGAandCPLD"},
        {&kMicrochipProfile, u"MPFS250T", u"PolarFire SoC", u"polarfire-soc-fpgas"},
        {&kMicrochipProfile, u"MPF300T", u"PolarFire", u"polarfire-fpgas"},
        {&kMicrochipProfile, u"PINS", u"", u"polarfire-fpgas"},
    };
    // Parts the rules do not know (KX7A35T, LATTICE-ECP5, PINS) get an empty family name but still
    // a document, the vendor's general page.
    for (const auto& c : cases) {
        const PartFamily family = partFamily(c.part, c.vendor);
        EXPECT_EQ(family.name, c.family) << test::narrow(c.part);
        // Only the https start and the document's ending are checked; the middle of the link is
        // free.
        EXPECT_TRUE(family.document.starts_with(u"https://") && family.document.ends_with(c.documentEnd))
            << test::narrow(c.part) << ": " << test::narrow(std::u16string(family.document));
    }
}

}  // namespace
}  // namespace kelvane
