/*
 * Checks how symbols are named after vendors' ordering codes, and which KiCad footprint and
 * footprint filter each package gets. The parameterized suite builds each case's SymbolName,
 * writes a one-pin library with makeSymbolLibraryText, reads it back and compares the name, Value,
 * description, Footprint and filter fields. A second test crosses every part with every package in
 * the Lattice, Intel and Gowin tables and requires each combination to get a distinct name. A
 * third uses fnmatch to check that each footprint row's filter matches its own footprint and no
 * footprint of another row.
 */
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Files.h"
#include "SymbolLibraryReader.h"
#include "vendors/gowin/GowinOrderingCodes.h"
#include "vendors/intel/IntelOrderingCodes.h"
#include "vendors/lattice/LatticeOrderingCodes.h"
#include "kicad/PackageFootprints.h"
#include "kicad/PackageSymbolPins.h"
#include "kicad/SymbolLibraryText.h"
#include "vendors/KnownVendors.h"
#include "kicad/VendorProfile.h"

namespace kelvane {
namespace {

// One expected naming: the inputs a converted file would supply, and the fields its symbol must
// carry.
struct OrderedCase {
    Vendor vendor;
    const char* device;   // as the device line gives it
    const char* package;  // as the package's column names it; null for a file of one package
    // The source path. It matters to the name: with an empty device, the expected part comes from
    // the file name, as in "/p/ECP5U45 Pinout.csv" giving LFE5U-45F-xBG381.
    const char* file;
    // Expected both as the symbol's name and as its Value field.
    const char* name;
    const char* description;
    // Library and footprint joined by ':', or empty where the package has no footprint in the
    // tables.
    const char* footprint;
    // The ki_fp_filters glob expected for the package.
    const char* filter;
};

// googletest prints a failing parameter through this, so a failure names the file and package
// rather than the struct's bytes.
void PrintTo(const OrderedCase& c, std::ostream* os)
{
    *os << c.file << " / " << (c.package ? c.package : "(one package)");
}

// A named package column goes through packageSymbolName. A single-package file takes the first of
// the names symbolNamesFor returns.
SymbolName nameOf(const OrderedCase& c)
{
    if (c.package)
        return packageSymbolName(test::widen(c.device), c.package, test::widen(c.file), c.vendor);
    return symbolNamesFor(test::widen(c.device), test::widen(c.file), c.vendor).front();
}

class OrderedNames : public testing::TestWithParam<OrderedCase> {};

TEST_P(OrderedNames, NameThePartByItsOrderingCodeWithKiCadsFootprint)
{
    const OrderedCase& c = GetParam();
    const SymbolName name = nameOf(c);
    // One pin is enough to give the library a symbol; only its fields are checked.
    const std::vector<CollectedPin> pins{{u"A1", u"VCC", u"VCC", u"A", 1}};
    // The library text is parsed by the test reader, so the fields are checked as they read back,
    // not as they are built.
    const auto library = test::readSymbolLibrary(makeSymbolLibraryText({{&pins, name}}, u"pins.csv", c.vendor).text);
    ASSERT_EQ(library.symbols.size(), 1u);
    const auto& fields = library.symbols.front().fields;
    EXPECT_EQ(library.symbols.front().name, c.name);
    EXPECT_EQ(fields.at("Value").value, c.name);
    EXPECT_EQ(fields.at("ki_description").value, c.description);
    EXPECT_EQ(fields.at("Footprint").value, c.footprint);
    EXPECT_EQ(fields.at("ki_fp_filters").value, c.filter);
}

// The cases cover each vendor profile, a device missing from its table, names carrying guide
// numbers, footnote marks, piece indexes or an ES device line, and packages with and without a
// footprint.
INSTANTIATE_TEST_SUITE_P(VendorFiles, OrderedNames,
    testing::Values(OrderedCase{&kLatticeProfile, "", "CABGA381", "/p/ECP5U45 Pinout.csv", "LFE5U-45F-xBG381",
                        "Lattice ECP5 FPGA LFE5U-45F, 44k LUTs, caBGA-381 package",
                        "Package_BGA:Lattice_caBGA-381_17x17mm_Layout20x20_P0.8mm", "Lattice*caBGA?381*"},
        OrderedCase{&kLatticeProfile, "", "CSFBGA285", "/p/ECP5UM-85_Pinout.csv", "LFE5UM-85F-xMG285",
            "Lattice ECP5 FPGA LFE5UM-85F, 84k LUTs, csfBGA-285 package", "", "Lattice*CSFBGA285*"},
        OrderedCase{&kLatticeProfile, "", "CABGA756", "/p/LFE5UM5G-85F.csv", "LFE5UM5G-85F-xBG756",
            "Lattice ECP5 FPGA LFE5UM5G-85F, 84k LUTs, caBGA-756 package",
            "Package_BGA:Lattice_caBGA-756_27x27mm_Layout32x32_P0.8mm", "Lattice*caBGA?756*"},
        OrderedCase{&kLatticeProfile, "LIFCL-40", "QFN72", "/p/nx.csv", "LIFCL-40-xSG72",
            "Lattice CrossLink-NX FPGA LIFCL-40, QFN-72 package", "", "Lattice*QFN72*"},
        OrderedCase{&kLatticeProfile, "", "CT256", "/p/iCE40PinoutHX8K.xlsx", "ICE40HX8K-CT256",
            "Lattice iCE40 FPGA ICE40HX8K, 7680 LUTs, caBGA-256 package",
            "Package_BGA:BGA-256_14.0x14.0mm_Layout16x16_P0.8mm_Ball0.45mm_Pad0.32mm_NSMD",
            "BGA?256?14.0x14.0mm?Layout16x16?P0.8mm*"},
        OrderedCase{&kLatticeProfile, "", "CB132", "/p/iCE40PinoutHX1K.xlsx", "ICE40HX1K-CB132",
            "Lattice iCE40 FPGA ICE40HX1K, 1280 LUTs, csBGA-132 package",
            "Package_BGA:Lattice_iCE40_csBGA-132_8x8mm_Layout14x14_P0.5mm", "Lattice*csBGA?132*"},
        // A device the table doesn't know keeps its name and the package's.
        OrderedCase{&kLatticeProfile, "", "CABGA381", "/p/lattice-ecp5.csv", "LATTICE-ECP5-CABGA381",
            "Lattice FPGA LATTICE-ECP5, CABGA381 package", "Package_BGA:Lattice_caBGA-381_17x17mm_Layout20x20_P0.8mm",
            "Lattice*caBGA?381*"},
        // The user guide's number and version before the part, a footnote mark after a package.
        OrderedCase{&kGowinProfile, "", "LQ144", "/p/UG107-1.07E_GW1N-1 Pinout.xlsx", "GW1N-LV1LQ144x",
            "Gowin LittleBee GW1N FPGA GW1N-LV1, 1152 LUT4s, LQFP-144 package", "Package_QFP:LQFP-144_20x20mm_P0.5mm",
            "LQFP?144?20x20mm?P0.5mm*"},
        OrderedCase{&kGowinProfile, "", "QN881", "/p/GW1NR-9_Pinout.xlsx", "GW1NR-LV9QN88x",
            "Gowin LittleBee GW1NR FPGA GW1NR-LV9, 8640 LUT4s, QFN-88 package", "", "Gowin*QN88*"},
        OrderedCase{&kGowinProfile, "", "QN48", "/p/GW1N-1S Pinout.xlsx", "GW1N-1S-QN48",
            "Gowin LittleBee GW1N FPGA GW1N-1S, QN48 package", "", "Gowin*QN48*"},
        OrderedCase{&kIntelProfile, "5CEBA2", "F484", "/p/5ceba2.txt", "5CEBA2F23x",
            "Intel Cyclone V FPGA 5CEBA2, 25k LEs, FineLine BGA-484 package",
            "Package_BGA:BGA-484_23.0x23.0mm_Layout22x22_P1.0mm", "BGA?484?23.0x23.0mm?Layout22x22?P1.0mm*"},
        // A piece index after the device.
        OrderedCase{&kIntelProfile, "", "U324", "/p/5CEBA2-1.txt", "5CEBA2U15x",
            "Intel Cyclone V FPGA 5CEBA2, 25k LEs, Ultra FineLine BGA-324 package",
            "Package_BGA:BGA-324_15.0x15.0mm_Layout18x18_P0.8mm_Ball0.5mm_Pad0.4mm_NSMD",
            "BGA?324?15*Layout18x18?P0.8mm*"},
        OrderedCase{&kIntelProfile, "EP4CE22", "E144", "/p/EP4CE22.txt", "EP4CE22E22x",
            "Intel Cyclone IV FPGA EP4CE22, 22320 LEs, EQFP-144 package", "", "Intel*E144*"},
        OrderedCase{&kIntelProfile, "EP4CE22", "F256/U256", "/p/EP4CE22.txt", "EP4CE22-F256-U256",
            "Intel Cyclone IV FPGA EP4CE22, 22320 LEs, F256-U256 package", "", "Intel*F256?U256*"},
        OrderedCase{&kIntelProfile, "", "144-Pin TQFP", "/p/EPF10K10.txt", "EPF10K10Tx144",
            "Intel FLEX 10K FPGA EPF10K10, TQFP-144 package", "Package_QFP:TQFP-144_20x20mm_P0.5mm",
            "TQFP?144?20x20mm?P0.5mm*"},
        OrderedCase{&kIntelProfile, "", "84-Pin PLCC", "/p/EPF10K10.txt", "EPF10K10Lx84",
            "Intel FLEX 10K FPGA EPF10K10, PLCC-84 package", "Package_LCC:PLCC-84_29.3x29.3mm_P1.27mm", "PLCC?84*"},
        OrderedCase{&kIntelProfile, "", "208-Pin PQFP", "/p/intel-dedicated.txt", "INTEL-DEDICATED-PQFP208",
            "Intel FPGA INTEL-DEDICATED, PQFP208 package", "Package_QFP:PQFP-208_28x28mm_P0.5mm",
            "PQFP?208?28x28mm?P0.5mm*"},
        // A device line ending in ES names no part: the file does.
        OrderedCase{&kIntelProfile, "ES", "NF43", "/p/1sg280ha.txt", "1SG280HA-NF43",
            "Intel Stratix 10 FPGA 1SG280HA, NF43 package", "", "Intel*NF43*"},
        OrderedCase{&kXilinxProfile, "xc7a100tcsg324", nullptr, "/p/a.txt", "XC7A100T-CSG324",
            "Xilinx Artix-7 FPGA XC7A100T, CSG324 package", "Package_BGA:Xilinx_CSG324", "Xilinx*CSG324*"},
        OrderedCase{&kXilinxProfile, "xczu9egffvb1156", nullptr, "/p/a.txt", "XCZU9EG-FFVB1156",
            "Xilinx Zynq UltraScale+ FPGA XCZU9EG, FFVB1156 package", "", "Xilinx*FFVB1156*"},
        OrderedCase{&kMicrochipProfile, "", nullptr, "/p/MPF300T-FCG1152_Package_Pin_Assignment_Table.xlsx",
            "MPF300T-FCG1152", "Microchip PolarFire FPGA MPF300T, FCG1152 package",
            "Package_BGA:Microchip_FCG1152_BGA-1152_35x35mm_Layout34x34_P1.0mm", "Microchip*FCG1152*"}));

// Every part of every table in every package of its vendor's table gets a name of
// its own, and so do two files of the same package whose device lines fail them.
TEST(OrderedNames, TwoPartsNeverShareAName)
{
    // Each vendor's full lists of parts and packages, crossed below so that every part is paired
    // with every package.
    const struct {
        Vendor vendor;
        std::vector<std::u16string_view> parts;
        std::vector<std::u16string_view> packages;
    } tables[] = {
        {&kLatticeProfile, latticeParts(), latticePackages()},
        {&kIntelProfile, intelParts(), intelPackages()},
        {&kGowinProfile, gowinParts(), gowinPackages()},
    };
    // Maps each name produced to the first part and package that produced it, across all three
    // vendors.
    std::map<std::string, std::string> seen;
    for (const auto& table : tables) {
        for (const std::u16string_view part : table.parts) {
            for (const std::u16string_view package : table.packages) {
                const std::string what =
                    test::narrow(std::u16string(part)) + " in " + test::narrow(std::u16string(package));
                const SymbolName name =
                    packageSymbolName(part, test::narrow(std::u16string(package)), u"/p/pins.txt", table.vendor);
                // On a clash, emplace leaves the earlier entry in place, so the message can name
                // both combinations.
                const auto [earlier, added] = seen.emplace(test::narrow(name.name), what);
                EXPECT_TRUE(added) << what << " and " << earlier->second << " are both " << earlier->first;
            }
        }
    }
    // The device line "ES" names no part, so the file name must tell these two apart. Files
    // differing only in "sg" and "sx" must get different names.
    EXPECT_NE(packageSymbolName(u"ES", "NF43", u"/p/1sg280ha.txt", &kIntelProfile).name,
        packageSymbolName(u"ES", "NF43", u"/p/1sx280ha.txt", &kIntelProfile).name);
}

// A footprint the table names is matched by its own filter; the filter of another
// row of the table matches it only when both name the same footprint.
TEST(PackageFootprints, EachFilterMatchesItsOwnFootprintAndNoOtherKind)
{
    // Every footprint row of every known vendor, gathered first so each can be checked against all
    // the others.
    std::vector<std::pair<Vendor, std::u16string_view>> packages;
    for (const Vendor vendor : kKnownVendors) {
        for (const FootprintRow& row : vendor->footprints)
            packages.emplace_back(vendor, row.package);
    }
    for (const auto& [vendor, package] : packages) {
        const PackageFootprint own = packageFootprint(vendor, package);
        ASSERT_FALSE(own.footprint.empty()) << test::narrow(std::u16string(package));
        // Filters match only the footprint's name, so the library prefix is dropped. Example:
        // "Package_QFP:LQFP-144_20x20mm_P0.5mm" leaves "LQFP-144_20x20mm_P0.5mm", which
        // "LQFP?144?20x20mm?P0.5mm*" matches. Without a ':', find gives npos, and npos + 1 wraps
        // to 0, so the whole string is kept.
        const std::string footprint = test::narrow(std::u16string(own.footprint.substr(own.footprint.find(u':') + 1)));
        // fnmatch returns 0 on a match, with no flags, so '?' and '*' may also match '/'.
        EXPECT_EQ(fnmatch(test::narrow(own.filter).c_str(), footprint.c_str(), 0), 0)
            << test::narrow(own.filter) << " misses " << footprint;
        for (const auto& [otherVendor, otherPackage] : packages) {
            const PackageFootprint other = packageFootprint(otherVendor, otherPackage);
            // Rows naming the same footprint, whether of one vendor or two, may share a filter, so
            // they are not held to mismatch.
            if (other.footprint == own.footprint)
                continue;
            EXPECT_NE(fnmatch(test::narrow(other.filter).c_str(), footprint.c_str(), 0), 0)
                << test::narrow(other.filter) << " matches " << footprint;
        }
    }
}

}  // namespace
}  // namespace kelvane
