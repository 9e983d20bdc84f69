/*
 * Runs the shared symbol checks on every pinout fixture and on two generated pinouts. Each fixture
 * test converts a fixture in a temporary directory with convertWithSymbol, which must write a
 * library holding one symbol. It then checks the CSV pins, the unit structure, the library
 * conventions and the symbol's fields. The large package test builds its pinout with packagePinout
 * and checks the units of each kind and where grounds show. The long name test writes a four-pin
 * pinout by hand to check how a name beyond forty characters is cut and kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Files.h"
#include "PackagePinout.h"
#include "SymbolChecks.h"
#include "SymbolLibraryReader.h"
#include "TempDir.h"
#include "kicad/SymbolLibraryFile.h"

namespace kelvane {
namespace {

using test::readFile;
using test::TempDir;

// Every pinout fixture: each layout's files, and the worked example.
std::vector<std::string> pinoutFixtures()
{
    // The worked example, plus every regular file under layouts except those ending in
    // .expected.csv.
    std::vector<std::string> fixtures{"worked-example.txt"};
    for (const auto& entry : std::filesystem::directory_iterator(test::fixturePath("layouts"))) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.ends_with(".expected.csv"))
            fixtures.push_back("layouts/" + name);
    }
    // Directory iteration order is unspecified, so sorting keeps test names and their order the
    // same from run to run.
    std::sort(fixtures.begin(), fixtures.end());
    return fixtures;
}

class FixtureSymbol : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // The converted file keeps the fixture's bare file name, which the description check below
        // looks for.
        fileName_ = std::filesystem::path(GetParam()).filename().string();
        converted_ = test::convertWithSymbol(dir_.file(fileName_), readFile(test::fixturePath(GetParam())));
        // A fatal failure in SetUp stops the test before its body runs, so every test can rely on
        // a written library with one symbol.
        ASSERT_EQ(converted_.outcome.status, SymbolLibraryOutcome::Status::Written)
            << test::narrow(converted_.outcome.problem);
        library_ = test::readSymbolLibrary(converted_.library);
        ASSERT_EQ(library_.symbols.size(), 1u);
    }

    // Valid only after SetUp has confirmed exactly one symbol.
    const test::ReadSymbol& symbol() const { return library_.symbols.front(); }

    TempDir dir_;
    std::string fileName_;
    test::ConvertedWithSymbol converted_;
    test::ReadLibrary library_;
};

TEST_P(FixtureSymbol, ReadsBackWithEveryCsvPinOnceInUnitsByStructure)
{
    EXPECT_EQ(library_.version, "20220914");
    EXPECT_EQ(library_.generator, "kelvane");
    test::expectCsvPinsOnce(test::csvPins(converted_.csv), symbol());
    test::expectUnitsByStructure(symbol());
    // The outcome's unit count must match what the reader found.
    EXPECT_EQ(converted_.outcome.units, symbol().units.size());
}

TEST_P(FixtureSymbol, KeepsTheLibraryConventions)
{
    test::expectLibraryConventions(symbol());
}

TEST_P(FixtureSymbol, FieldsNameThePartAndItsFootprintNotTheFile)
{
    const auto& fields = symbol().fields;
    // The seven named fields must all be present.
    ASSERT_EQ(fields.count("Reference") + fields.count("Value") + fields.count("Footprint") + fields.count("Datasheet")
            + fields.count("ki_description") + fields.count("ki_keywords") + fields.count("ki_fp_filters"),
        7u);
    EXPECT_EQ(fields.at("Reference").value, "U");
    EXPECT_FALSE(fields.at("Reference").hidden);
    EXPECT_EQ(fields.at("Value").value, symbol().name);
    EXPECT_FALSE(fields.at("Value").hidden);
    // Footprint may be empty; otherwise it must start with the fixed BGA library prefix.
    EXPECT_TRUE(fields.at("Footprint").value.empty() || fields.at("Footprint").value.starts_with("Package_BGA:Xilinx_"))
        << fields.at("Footprint").value;
    EXPECT_TRUE(fields.at("Footprint").hidden);
    EXPECT_TRUE(fields.at("Datasheet").hidden);
    EXPECT_TRUE(fields.at("Datasheet").value.starts_with("https://")) << "a vendor's document, known family or not";
    EXPECT_TRUE(fields.at("ki_keywords").value.starts_with("FPGA Xilinx")) << fields.at("ki_keywords").value;
    EXPECT_TRUE(fields.at("ki_description").hidden);
    // The description must not quote the pinout's file name.
    EXPECT_EQ(fields.at("ki_description").value.find(fileName_), std::string::npos)
        << fields.at("ki_description").value;
    EXPECT_EQ(fields.count("ki_locked"), 1u) << "banks are not interchangeable";

    EXPECT_EQ(test::narrow(converted_.outcome.symbolName), symbol().name);
    // The symbol name may use only upper-case letters, digits and the characters _-.+,
    EXPECT_TRUE(std::all_of(symbol().name.begin(), symbol().name.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))
            || std::string_view("_-.+,").find(c) != std::string_view::npos;
    })) << symbol().name;
    // A package told apart from the part gives the footprint filter.
    const std::string filter = fields.at("ki_fp_filters").value;
    if (!filter.empty()) {
        // substr(7, size - 8) takes the text between the seven-character prefix and the final
        // star, and that text must end the symbol name after a separator. Dashes and underscores
        // are both masked to ?, so either separator matches: KX7K410T-FFG2892 becomes
        // KX7K410T?FFG2892.
        ASSERT_TRUE(filter.starts_with("Xilinx*") && filter.ends_with('*')) << filter;
        std::string masked = symbol().name;
        std::replace_if(
            masked.begin(), masked.end(), [](char c) { return c == '-' || c == '_'; }, '?');
        EXPECT_TRUE(masked.ends_with("?" + filter.substr(7, filter.size() - 8))) << filter;
    }
    // The library uses bare LF line ends and ends with a closing parenthesis and a newline.
    EXPECT_EQ(converted_.library.find('\r'), std::string::npos);
    EXPECT_TRUE(converted_.library.ends_with(")\n"));
}

// Test names may hold only letters, digits and underscores, so layouts/a-b.txt becomes
// layouts_a_b_txt.
INSTANTIATE_TEST_SUITE_P(EveryPinoutFixture, FixtureSymbol, testing::ValuesIn(pinoutFixtures()), [](const auto& info) {
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

// A package of thousands of pins: long runs of stacked grounds and supplies, full
// banks on both sides, transceiver quads and a unit of unconnected pins.
TEST(LargePackageSymbol, KeepsEveryPinAndTheLibraryConventions)
{
    TempDir dir;
    const auto converted = test::convertWithSymbol(dir.file("kx7k410t.txt"), test::packagePinout(36, 8));
    ASSERT_EQ(converted.outcome.status, SymbolLibraryOutcome::Status::Written)
        << test::narrow(converted.outcome.problem);
    const test::ReadLibrary library = test::readSymbolLibrary(converted.library);
    ASSERT_EQ(library.symbols.size(), 1u);
    const test::ReadSymbol& symbol = library.symbols.front();

    EXPECT_GE(converted.summary.pins, 2000);
    EXPECT_EQ(symbol.name, "KX7K410T-FFG2892");
    test::expectCsvPinsOnce(test::csvPins(converted.csv), symbol);
    test::expectUnitsByStructure(symbol);
    test::expectLibraryConventions(symbol);
    // A unit per bank and quad, then configuration, then the supplies in units of
    // at most 100 pins shown (a name's stacked pins show as one); the grounds, of
    // one name, show as one stack at the bottom of the last, not as a unit alone.
    std::map<std::string, std::size_t> kinds;
    std::size_t groundsShown = 0;
    // Units are counted by the word before the first space. Each shown GND pin must be in the last
    // unit and rise from the bottom, while hidden stack members are not counted.
    for (const test::ReadUnit& unit : symbol.units) {
        ++kinds[unit.name.substr(0, unit.name.find(' '))];
        for (const test::ReadPin& pin : unit.pins) {
            if (pin.name == "GND" && !pin.hidden) {
                ++groundsShown;
                EXPECT_EQ(&unit, &symbol.units.back()) << "grounds in " << unit.name;
                EXPECT_EQ(pin.angle, 90) << "grounds at the bottom";
            }
        }
    }
    EXPECT_EQ(kinds["Bank"], 36u);
    EXPECT_EQ(kinds["Quad"], 8u);
    EXPECT_EQ(kinds["Config"], 1u);
    EXPECT_GE(kinds["Power"], 1u);
    EXPECT_EQ(groundsShown, 1u);
    // Exactly four kinds, so there is no GND unit and no other kind of unit.
    EXPECT_EQ(kinds.size(), 4u) << "Bank, Quad, Config and Power";
    // gtest streams the message only on failure, so front() is read only when the list is not
    // empty.
    EXPECT_TRUE(converted.outcome.untypedNames.empty()) << test::narrow(converted.outcome.untypedNames.front());
}

// Names of a processor's many functions run past what a unit shows: they are cut
// at a word, kept whole as the pin's alternate, and the unit no wider than names
// of forty characters make it.
TEST(LongNameSymbol, ShowsNamesCutShortAndKeepsThemWholeAsAlternates)
{
    const std::string longName = "PS_MIO12_500_SDIO0_DATA3_QSPI1_SS_B_SPI0_MOSI_UART1_RXD_TTC1_WAVE_OUT_GEM0_TX_CTL";
    std::string pinout = "Device/Package kx7z020clg400 2026-12-01 09:30:00\r\n\r\n";
    // Each line ends in CRLF, and each name is followed by a blank.
    pinout += "A1\t500\t" + longName + " \r\n";
    pinout += "A2\t500\tPS_MIO13_500 \r\n";
    pinout += "A3\t500\tVCCO_MIO0_500 \r\n";
    pinout += "AA10\tNA\tGND \r\n";
    pinout += "\r\n\t\tTotal Number of Pins, 4\r\n";
    TempDir dir;
    const auto converted = test::convertWithSymbol(dir.file("kx7z020clg400.txt"), pinout);
    ASSERT_EQ(converted.outcome.status, SymbolLibraryOutcome::Status::Written)
        << test::narrow(converted.outcome.problem);
    EXPECT_NE(converted.csv.find(longName), std::string::npos) << "the CSV keeps the whole name";
    const test::ReadLibrary library = test::readSymbolLibrary(converted.library);
    ASSERT_EQ(library.symbols.size(), 1u);
    const test::ReadSymbol& symbol = library.symbols.front();
    test::expectCsvPinsOnce(test::csvPins(converted.csv), symbol);
    test::expectUnitsByStructure(symbol);
    test::expectLibraryConventions(symbol);

    const auto pins = symbol.pins();
    const auto cut =
        std::find_if(pins.begin(), pins.end(), [](const test::ReadPin* pin) { return pin->number == "A1"; });
    ASSERT_NE(cut, pins.end());
    // The cut falls after SPI0, which brings the name to exactly forty characters; adding _MOSI
    // would make forty-five.
    EXPECT_EQ((*cut)->name, "PS_MIO12_500_SDIO0_DATA3_QSPI1_SS_B_SPI0");
    // The only alternate is the whole name, since a name with no slash yields no separate
    // functions.
    ASSERT_EQ((*cut)->alternates.size(), 1u);
    EXPECT_EQ((*cut)->alternates.front().name, longName);
    const test::ReadUnit& unit = symbol.units.front();
    EXPECT_EQ(unit.name, "PS Bank 500");
    // The names of both sides, forty characters each, their offsets and a grid step.
    EXPECT_LE(unit.right - unit.left, (2 * (20 + 40 * 50) + 200) * test::kPerMil);
}

}  // namespace
}  // namespace kelvane
