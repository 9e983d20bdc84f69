/*
 * Runs vendor pinout fixtures through conversion and symbol-library writing, then reads the
 * library back. Each parameter copies a fixture into a temporary directory and converts it while
 * PackageSymbolPins gathers each package's pins. It then writes the library beside the input and
 * checks one symbol per package against the CSV file the summary lists for it. A second test types
 * names from several vendor profiles with classifyPin.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "SymbolChecks.h"
#include "SymbolLibraryReader.h"
#include "TempDir.h"
#include "kicad/PackageSymbolPins.h"
#include "kicad/SymbolLibraryFile.h"
#include "kicad/VendorPinKinds.h"
#include "vendors/KnownVendors.h"

namespace kelvane {
namespace {

using test::readFile;

// input is a fixture file name under layouts/vendors and also the printed name of the case;
// symbols lists the expected symbol names in library order.
struct VendorSymbolCase {
    const char* input;
    std::vector<std::string> symbols;
};

void PrintTo(const VendorSymbolCase& c, std::ostream* os)
{
    *os << c.input;
}

class VendorSymbol : public testing::TestWithParam<VendorSymbolCase> {};

// One library, a symbol per package, each passing the checks of every other symbol.
TEST_P(VendorSymbol, HoldsASymbolPerPackageWithEveryCsvPinInItsUnit)
{
    const VendorSymbolCase& c = GetParam();
    // Copying the fixture here means the library, written at the input path plus its own suffix,
    // lands in the temporary directory too.
    test::TempDir dir;
    const std::string input = dir.file(c.input);
    test::writeFile(input, readFile(test::fixturePath(std::string("layouts/vendors/") + c.input)));
    PackageSymbolPins symbolPins;
    ConvertOptions options;
    // Convert fills symbolPins through this pointer, and the same object then feeds
    // writeSymbolLibrary, so it must outlive both calls.
    options.packagePins = &symbolPins;
    test::RecordingSink sink;
    ConversionSummary summary;
    // The summary filled here lists each package with the path of its CSV file, which the loop
    // below reads.
    PinoutCsvConverter().Convert(test::widen(input), sink, summary, nullptr, options);
    const SymbolLibraryOutcome outcome = writeSymbolLibrary(test::widen(input), summary, symbolPins);
    // A failed write stops the case and prints the problem the outcome reports.
    ASSERT_EQ(outcome.status, SymbolLibraryOutcome::Status::Written) << test::narrow(outcome.problem);

    const test::ReadLibrary library = test::readSymbolLibrary(readFile(input + ".kicad_sym"));
    // Both counts are asserted before the loop so that indexing library.symbols and
    // summary.packages stays in range. Symbol i is checked against package i, so the library must
    // keep the summary's order.
    ASSERT_EQ(library.symbols.size(), c.symbols.size());
    ASSERT_EQ(summary.packages.size(), c.symbols.size());
    for (std::size_t index = 0; index < c.symbols.size(); ++index) {
        const test::ReadSymbol& symbol = library.symbols[index];
        EXPECT_EQ(symbol.name, c.symbols[index]);
        test::expectCsvPinsOnce(test::csvPins(readFile(test::narrow(summary.packages[index].path))), symbol);
        test::expectUnitsByStructure(symbol);
        test::expectLibraryConventions(symbol);
    }
}

// Three text pinouts and two CSV pinouts, each giving two or three packages.
INSTANTIATE_TEST_SUITE_P(Fixtures, VendorSymbol,
    testing::Values(VendorSymbolCase{"intel-side-by-side.txt", {"EP4CE22-F256-U256", "EP4CE22E22x"}},
        VendorSymbolCase{"intel-per-package.txt", {"5CGXC4-F484", "5CGXC4-U484"}},
        VendorSymbolCase{
            "intel-dedicated.txt", {"INTEL-DEDICATED-PLCC84", "INTEL-DEDICATED-TQFP144", "INTEL-DEDICATED-PQFP208"}},
        VendorSymbolCase{
            "lattice-ecp5.csv", {"LATTICE-ECP5-CABGA381", "LATTICE-ECP5-CSFBGA285", "LATTICE-ECP5-CABGA256"}},
        VendorSymbolCase{"lattice-nx.csv", {"LIFCL-40-xBG400", "LIFCL-40-xSG72"}}));

// Each vendor's names typed by its own table.
TEST(VendorPinKinds, TypeEachVendorsNames)
{
    // Each case pairs a profile and a name with the type token and place its name table should
    // give. The cases cover supplies, grounds, unconnected and reserved pins, transceiver lanes,
    // configuration pins and plain I/O.
    const struct {
        Vendor vendor;
        const char16_t* name;
        const char* type;
        PinPlace place;
    } cases[] = {
        {&kIntelProfile, u"VCCIO2A", "power_in", PinPlace::Top},
        {&kIntelProfile, u"VCCA_PLL", "power_in", PinPlace::Top},
        {&kIntelProfile, u"VCCBAT", "power_in", PinPlace::Top},
        {&kIntelProfile, u"VREFB1N0", "input", PinPlace::Side},
        {&kIntelProfile, u"GNDA_PLL1", "power_in", PinPlace::Bottom},
        {&kIntelProfile, u"NC", "no_connect", PinPlace::Inside},
        {&kIntelProfile, u"DNU", "no_connect", PinPlace::Inside},
        {&kIntelProfile, u"No Connect (N.C.)", "no_connect", PinPlace::Inside},
        {&kIntelProfile, u"RREF_TL", "passive", PinPlace::Side},
        {&kIntelProfile, u"GXB_TX_L0p", "output", PinPlace::Side},
        {&kIntelProfile, u"HSSI_TX_CH0p", "output", PinPlace::Side},
        {&kIntelProfile, u"GXB_RX_L0n", "input", PinPlace::Side},
        {&kIntelProfile, u"REFCLK0p", "input", PinPlace::Side},
        {&kIntelProfile, u"nCONFIG", "input", PinPlace::Side},
        {&kIntelProfile, u"nSTATUS", "open_collector", PinPlace::Side},
        {&kIntelProfile, u"CONF_DONE", "open_collector", PinPlace::Side},
        {&kIntelProfile, u"MSEL2", "input", PinPlace::Side},
        {&kIntelProfile, u"TDO", "output", PinPlace::Side},
        {&kIntelProfile, u"IO", "bidirectional", PinPlace::Side},
        {&kLatticeProfile, u"VCCIO7", "power_in", PinPlace::Top},
        {&kLatticeProfile, u"VCCAUXA", "power_in", PinPlace::Top},
        {&kLatticeProfile, u"VSSA", "power_in", PinPlace::Bottom},
        {&kLatticeProfile, u"RESERVED", "no_connect", PinPlace::Inside},
        {&kLatticeProfile, u"HDTXP0_D0CH0", "output", PinPlace::Side},
        {&kLatticeProfile, u"HDRXN0_D0CH1", "input", PinPlace::Side},
        {&kLatticeProfile, u"REFCLKP_D0", "input", PinPlace::Side},
        {&kLatticeProfile, u"PROGRAMN", "input", PinPlace::Side},
        {&kLatticeProfile, u"DONE", "open_collector", PinPlace::Side},
        {&kLatticeProfile, u"CFG_0", "input", PinPlace::Side},
        {&kLatticeProfile, u"PL2A", "bidirectional", PinPlace::Side},
        {&kLatticeProfile, u"PT18B", "bidirectional", PinPlace::Side},
        // A Xilinx-shaped name is not known to another vendor's table.
        {&kLatticeProfile, u"IO_L1P_T0_34", "passive", PinPlace::Side},
    };
    for (const auto& c : cases) {
        const PinClass kind = classifyPin(c.name, c.vendor);
        // Turning both sides into std::string compares characters, whatever type typeToken
        // returns.
        EXPECT_EQ(std::string(typeToken(kind.type)), std::string(c.type)) << test::narrow(c.name);
        EXPECT_EQ(kind.place, c.place) << test::narrow(c.name);
    }
}

}  // namespace
}  // namespace kelvane
