/*
 * Converts vendor pinout files into a KiCad symbol library and checks the pin types that come out.
 * convert writes the pinout text into a temporary directory and runs PinoutCsvConverter into a
 * SymbolLibraryOutput. It then writes the library and parses the written .kicad_sym back, but only
 * when the write succeeded. expectFewPassivePins requires that, in each symbol, passive pins whose
 * classifier rule is not passive by nature stay under 1% of the visible pins. That check runs over
 * every vendor fixture file and one generated pinout, and a separate test checks the no-connect
 * and open-drain pins of the pin-type fixtures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "Files.h"
#include "PackagePinout.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "SymbolLibraryReader.h"
#include "TempDir.h"
#include "kicad/SymbolLibraryOutput.h"
#include "kicad/VendorPinKinds.h"
#include "vendors/KnownVendors.h"

namespace kelvane {
namespace {

// Passive is right for these pins: resistors, diodes, sense and reserved pins.
bool passiveByNature(std::string_view rule)
{
    // These strings must equal classifyPin's rule texts exactly; a pin no rule knows has an empty
    // rule, is never passive by nature, and so counts against the share.
    constexpr std::array<std::string_view, 5> kRules{
        "calibration resistor", "temperature diode", "common-mode voltage", "supply sense", "reserved"};
    return std::find(kRules.begin(), kRules.end(), rule) != kRules.end();
}

struct Converted {
    // Only a default until convert copies summary.vendor here; expectFewPassivePins classifies
    // with this vendor, so vendor-specific rules decide what counts as passive by nature.
    Vendor vendor = &kXilinxProfile;
    SymbolLibraryOutcome outcome;
    test::ReadLibrary library;
};

Converted convert(const test::TempDir& dir, const std::string& fileName, const std::string& pinout)
{
    const std::string input = dir.file(fileName);
    test::writeFile(input, pinout);
    SymbolLibraryOutput output;
    ConvertOptions options;
    // The converter gets the output's package pins and, below, its pin sink, so output.write works
    // from what Convert fed it.
    options.packagePins = output.packagePins();
    test::RecordingSink sink;
    ConversionSummary summary;
    PinoutCsvConverter().Convert(test::widen(input), sink, summary, output.pins(), options);
    Converted converted;
    converted.vendor = summary.vendor;
    // The library sits beside the input under ".kicad_sym" and is read only when status is
    // Written; otherwise library stays empty and expectFewPassivePins stops at its first
    // assertion, printing the outcome's problem.
    converted.outcome = output.write(test::widen(input), summary);
    if (converted.outcome.status == SymbolLibraryOutcome::Status::Written)
        converted.library = test::readSymbolLibrary(test::readFile(input + ".kicad_sym"));
    return converted;
}

// Under 1% of a symbol's visible pins are passive but for those passive by
// nature, and the converter's note names no pin.
void expectFewPassivePins(const Converted& converted)
{
    ASSERT_EQ(converted.outcome.status, SymbolLibraryOutcome::Status::Written)
        << test::narrow(converted.outcome.problem);
    // gtest evaluates the streamed message only on failure, so front() is read only when the list
    // has an entry.
    EXPECT_TRUE(converted.outcome.untypedNames.empty()) << test::narrow(converted.outcome.untypedNames.front());
    ASSERT_FALSE(converted.library.symbols.empty());
    for (const test::ReadSymbol& symbol : converted.library.symbols) {
        std::size_t visible = 0;
        std::vector<std::string> passive;
        for (const test::ReadPin* pin : symbol.pins()) {
            if (pin->hidden)
                continue;
            ++visible;
            // Hidden pins were skipped above, so hidden no-connects count neither as visible nor
            // as passive.
            if (pin->type == "passive" && !passiveByNature(classifyPin(test::widen(pin->name), converted.vendor).rule))
                passive.push_back(pin->name);
        }
        // Multiplying keeps integer division out: with 250 visible pins, 2 stray passives give 200
        // < 250 and pass, 3 give 300 and fail; a symbol with no visible pins fails, since 0 < 0 is
        // false.
        EXPECT_LT(passive.size() * 100, visible)
            << symbol.name << ": " << passive.size() << " of " << visible << " visible pins passive, the first "
            << (passive.empty() ? "" : passive.front());
    }
}

std::vector<std::string> vendorFixtures()
{
    std::vector<std::string> names;
    // Every regular file in layouts/vendors except the .expected.csv files becomes a parameter;
    // the sort below fixes the order, which directory_iterator leaves unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(test::fixturePath("layouts/vendors"))) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.ends_with(".expected.csv"))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class VendorFixturePins : public testing::TestWithParam<std::string> {};

TEST_P(VendorFixturePins, AreTypedAndPassiveOnlyByNature)
{
    const test::TempDir dir;
    expectFewPassivePins(convert(dir, GetParam(), test::vendorFixture(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(
    EveryVendorFixture, VendorFixturePins, testing::ValuesIn(vendorFixtures()), [](const auto& info) {
        std::string name = info.param;
        // gtest parameter names take only letters, digits and underscores, so every other byte
        // becomes '_': "xilinx-pin-types.txt" names the case xilinx_pin_types_txt.
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(GeneratedPackagePins, AreTypedAndPassiveOnlyByNature)
{
    const test::TempDir dir;
    // A pinout built by test::packagePinout rather than read from a fixture, written under a .txt
    // name.
    expectFewPassivePins(convert(dir, "kx7k410t.txt", test::packagePinout(36, 8)));
}

// The fixtures written for the pin types: their no-connects, footnote marks and
// all, and the Lattice reserved pins are hidden; the open-drain configuration
// pins are open collector.
TEST(PinTypeFixtures, HideNoConnectsAndMarkOpenDrainPins)
{
    // One directory serves all fixtures; each writes its own file name, so the converted files
    // don't overwrite each other.
    const test::TempDir dir;
    const struct {
        const char* name;
        std::size_t openDrains;
    } fixtures[] = {{"xilinx-pin-types.txt", 2}, {"intel-pin-types.txt", 2}, {"lattice-pin-types.csv", 2},
        {"gowin-pin-types.txt", 1}, {"microchip-pin-types.txt", 0}};
    for (const auto& [name, expectedOpenDrains] : fixtures) {
        SCOPED_TRACE(name);
        const Converted converted = convert(dir, name, test::vendorFixture(name));
        ASSERT_EQ(converted.library.symbols.size(), 1u);
        std::size_t noConnects = 0, openDrains = 0;
        for (const test::ReadPin* pin : converted.library.symbols.front().pins()) {
            // A pin is a no-connect by its written name, a start of "NC" or exactly "RESERVED";
            // each must be hidden and typed no_connect, and every fixture must have at least two.
            const bool noConnect = pin->name.starts_with("NC") || pin->name == "RESERVED";
            if (noConnect) {
                ++noConnects;
                EXPECT_TRUE(pin->hidden && pin->type == "no_connect") << pin->name;
            }
            // Any name holding "DONE", or one of three exact names, counts as open drain; the
            // count must equal the fixture's number, so a pin the test misses or an extra match
            // both fail, as does any open-drain pin on the Microchip fixture, which expects 0.
            const bool openDrain = pin->name.find("DONE") != std::string::npos || pin->name == "INITN"
                || pin->name == "INIT_B_0" || pin->name == "nSTATUS";
            if (openDrain) {
                ++openDrains;
                EXPECT_EQ(pin->type, "open_collector") << pin->name;
            }
        }
        EXPECT_GE(noConnects, 2u);
        EXPECT_EQ(openDrains, expectedOpenDrains);
    }
}

}  // namespace
}  // namespace kelvane
