#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ConverterInProcess.h"
#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "TempDir.h"
#include "packages/PackageConversion.h"
#include "vendors/KnownVendors.h"

namespace kelvane {
namespace {

using test::readFile;
using test::TempDir;
using test::vendorFixture;
using test::withOtherLineEnds;
using test::writeFile;

struct PackageCase {
    const char* name;          // as the file names it
    const char* outputSuffix;  // after the input's name: ".F256-U256.csv", or ".csv" for a package alone
    const char* expected;
    std::int64_t pins;
};

struct VendorCase {
    const char* input;
    PinoutLayout layout;
    Vendor vendor;
    std::vector<PackageCase> packages;
};

void PrintTo(const VendorCase& c, std::ostream* os)
{
    *os << c.input;
}

const std::vector<VendorCase> kVendorCases = {
    {"intel-side-by-side.txt", PinoutLayout{"Intel packages side-by-side layout"}, &kIntelProfile,
        {{"F256/U256", ".F256-U256.csv", "intel-side-by-side.F256-U256.expected.csv", 7},
            {"E144", ".E144.csv", "intel-side-by-side.E144.expected.csv", 4}}},
    {"intel-per-package.txt", PinoutLayout{"Intel table-per-package layout"}, &kIntelProfile,
        {{"F484", ".F484.csv", "intel-per-package.F484.expected.csv", 8},
            {"U484", ".U484.csv", "intel-per-package.U484.expected.csv", 4}}},
    {"intel-piece.txt", PinoutLayout{"Intel table-per-package layout"}, &kIntelProfile,
        {{"HF55", ".csv", "intel-piece.expected.csv", 5}}},
    // The pins listed and the user I/O pins the footer states make up each
    // package: the numbers left out are the user I/O pins.
    {"intel-dedicated.txt", PinoutLayout{"Intel dedicated-pins layout"}, &kIntelProfile,
        {{"84-Pin PLCC", ".84-Pin-PLCC.csv", "intel-dedicated.84-Pin-PLCC.expected.csv", 84},
            {"144-Pin TQFP", ".144-Pin-TQFP.csv", "intel-dedicated.144-Pin-TQFP.expected.csv", 144},
            {"208-Pin PQFP", ".208-Pin-PQFP.csv", "intel-dedicated.208-Pin-PQFP.expected.csv", 208}}},
    {"intel-flex-user-io.txt", PinoutLayout{"Intel dedicated-pins layout"}, &kIntelProfile,
        {{"20-Pin PLCC", ".20-Pin-PLCC.csv", "intel-flex-user-io.20-Pin-PLCC.expected.csv", 20},
            {"24-Pin TQFP", ".24-Pin-TQFP.csv", "intel-flex-user-io.24-Pin-TQFP.expected.csv", 24}}},
    // Titles quoted over lines, in a tab-separated .txt.
    {"intel-quoted-titles.txt", PinoutLayout{"Intel packages side-by-side layout"}, &kIntelProfile,
        {{"F169", ".F169.csv", "intel-quoted-titles.F169.expected.csv", 5},
            {"F324", ".F324.csv", "intel-quoted-titles.F324.expected.csv", 6}}},
    {"cyclone-v-quoted.txt", PinoutLayout{"Intel packages side-by-side layout"}, &kIntelProfile,
        {{"M383", ".M383.csv", "cyclone-v-quoted.M383.expected.csv", 5},
            {"U484", ".U484.csv", "cyclone-v-quoted.U484.expected.csv", 4}}},
    // Note marks on titles, packages and numbers.
    {"intel-noted-titles.txt", PinoutLayout{"Intel packages side-by-side layout"}, &kIntelProfile,
        {{"F572", ".F572.csv", "intel-noted-titles.F572.expected.csv", 4},
            {"F780", ".F780.csv", "intel-noted-titles.F780.expected.csv", 5}}},
    {"intel-noted-per-package.txt", PinoutLayout{"Intel table-per-package layout"}, &kIntelProfile,
        {{"F896", ".F896.csv", "intel-noted-per-package.F896.expected.csv", 4},
            {"F1152", ".F1152.csv", "intel-noted-per-package.F1152.expected.csv", 2}}},
    {"cyclone-v-soc-noted.txt", PinoutLayout{"Intel packages side-by-side layout"}, &kIntelProfile,
        {{"U484", ".U484.csv", "cyclone-v-soc-noted.U484.expected.csv", 4},
            {"U672", ".U672.csv", "cyclone-v-soc-noted.U672.expected.csv", 4}}},
    {"lattice-ecp5.csv", PinoutLayout{"Lattice comma-separated layout"}, &kLatticeProfile,
        {{"CABGA381", ".CABGA381.csv", "lattice-ecp5.CABGA381.expected.csv", 6},
            {"CSFBGA285", ".CSFBGA285.csv", "lattice-ecp5.CSFBGA285.expected.csv", 5},
            {"CABGA256", ".CABGA256.csv", "lattice-ecp5.CABGA256.expected.csv", 5}}},
    // A bank of I/O whose functions stand in the other columns: the pictures' symbols.
    {"intel-bank.txt", PinoutLayout{"Intel packages side-by-side layout"}, &kIntelProfile,
        {{"F484", ".F484.csv", "intel-bank.F484.expected.csv", 35},
            {"U484", ".U484.csv", "intel-bank.U484.expected.csv", 34}}},
    {"lattice-ecp5u25-bank.csv", PinoutLayout{"Lattice comma-separated layout"}, &kLatticeProfile,
        {{"CABGA256", ".csv", "lattice-ecp5u25-bank.expected.csv", 37}}},
    {"lattice-nx.csv", PinoutLayout{"Lattice comma-separated layout"}, &kLatticeProfile,
        {{"CABGA400", ".CABGA400.csv", "lattice-nx.CABGA400.expected.csv", 5},
            {"QFN72", ".QFN72.csv", "lattice-nx.QFN72.expected.csv", 4}}},
    // The exposed pad listed once for each ground row: one pad.
    {"lattice-ultraplus-paddle.txt", PinoutLayout{"Lattice tab-separated layout"}, &kLatticeProfile,
        {{"SG48", ".SG48.csv", "lattice-ultraplus-paddle.SG48.expected.csv", 3},
            {"UWG30", ".UWG30.csv", "lattice-ultraplus-paddle.UWG30.expected.csv", 4}}},
    // iCE40's older tables: "Pin Name", "Pin Type", "Bank".
    {"lattice-ice40-hx.txt", PinoutLayout{"Lattice tab-separated layout"}, &kLatticeProfile,
        {{"VQ100", ".VQ100.csv", "lattice-ice40-hx.VQ100.expected.csv", 4},
            {"CB132", ".CB132.csv", "lattice-ice40-hx.CB132.expected.csv", 3},
            {"TQ144", ".TQ144.csv", "lattice-ice40-hx.TQ144.expected.csv", 4},
            {"CT256", ".CT256.csv", "lattice-ice40-hx.CT256.expected.csv", 4}}},
    {"lattice-ice40-ul.txt", PinoutLayout{"Lattice tab-separated layout"}, &kLatticeProfile,
        {{"SWG16", ".SWG16.csv", "lattice-ice40-ul.SWG16.expected.csv", 3},
            {"CM36", ".CM36.csv", "lattice-ice40-ul.CM36.expected.csv", 2}}},
};

class VendorFixture : public testing::TestWithParam<std::tuple<VendorCase, bool>> {};

// Each package's pins, and nothing else: no title, note, comment or footer text.
TEST_P(VendorFixture, WritesEachPackageToItsOwnCsv)
{
    const auto& [fixtureCase, otherLineEnds] = GetParam();
    std::string pinout = vendorFixture(fixtureCase.input);
    if (otherLineEnds)
        pinout = withOtherLineEnds(pinout);
    TempDir dir;
    const std::string input = dir.file(fixtureCase.input);
    writeFile(input, pinout);

    test::RecordingSink sink;
    ConversionSummary summary;
    PinoutCsvConverter().Convert(test::widen(input), sink, summary);

    EXPECT_EQ(summary.layout, fixtureCase.layout);
    EXPECT_EQ(summary.vendor, fixtureCase.vendor);
    EXPECT_TRUE(summary.warnings.empty()) << summary.warnings.front();
    std::set<std::string> expectedNames{fixtureCase.input};
    ASSERT_EQ(summary.packages.size(), fixtureCase.packages.size());
    for (std::size_t index = 0; index < fixtureCase.packages.size(); ++index) {
        const PackageCase& package = fixtureCase.packages[index];
        const std::string output = input + package.outputSuffix;
        expectedNames.insert(std::string(fixtureCase.input) + package.outputSuffix);
        EXPECT_EQ(readFile(output), vendorFixture(package.expected)) << output;
        EXPECT_EQ(summary.packages[index].name, package.name);
        EXPECT_EQ(summary.packages[index].pins, package.pins);
        EXPECT_TRUE(summary.packages[index].written);
        EXPECT_EQ(test::narrow(summary.packages[index].path), test::realPath(output));
    }
    EXPECT_EQ(test::namesIn(dir.path()), expectedNames);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, VendorFixture, testing::Combine(testing::ValuesIn(kVendorCases), testing::Bool()));

// Lists a file's packages with their pin counts and writes nothing.
TEST_P(VendorFixture, ListsPackagesWithoutWriting)
{
    const auto& [fixtureCase, otherLineEnds] = GetParam();
    std::string pinout = vendorFixture(fixtureCase.input);
    if (otherLineEnds)
        pinout = withOtherLineEnds(pinout);
    TempDir dir;
    const std::string input = dir.file(fixtureCase.input);
    writeFile(input, pinout);

    const PackageListing listing = listPackages(test::widen(input));
    EXPECT_EQ(listing.layout, fixtureCase.layout);
    ASSERT_EQ(listing.packages.size(), fixtureCase.packages.size());
    for (std::size_t index = 0; index < fixtureCase.packages.size(); ++index) {
        EXPECT_EQ(listing.packages[index].name, fixtureCase.packages[index].name);
        EXPECT_EQ(listing.packages[index].pins, fixtureCase.packages[index].pins);
        EXPECT_FALSE(listing.packages[index].written);
    }
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{fixtureCase.input});
}

struct Converted {
    ConversionSummary summary;
    std::set<std::string> names;
    std::string csv;  // FILE.csv, empty when there is none
};

Converted convertWith(const std::string& name, const std::string& pinout, const ConvertOptions& options)
{
    TempDir dir;
    const std::string input = dir.file(name);
    writeFile(input, pinout);
    test::RecordingSink sink;
    Converted converted;
    PinoutCsvConverter().Convert(test::widen(input), sink, converted.summary, nullptr, options);
    converted.names = test::namesIn(dir.path());
    if (test::fileExists(input + ".csv"))
        converted.csv = readFile(input + ".csv");
    return converted;
}

// A package chosen by its name in the file or in its CSV's name is written alone, as FILE.csv.
TEST(VendorPackageOption, WritesTheChosenPackageAloneAsTheFileCsv)
{
    const struct {
        const char* chosen;
        const char* expected;
        std::size_t written;
    } cases[] = {
        {"F256/U256", "intel-side-by-side.F256-U256.expected.csv", 0},
        {"F256-U256", "intel-side-by-side.F256-U256.expected.csv", 0},
        {"E144", "intel-side-by-side.E144.expected.csv", 1},
    };
    for (const auto& c : cases) {
        ConvertOptions options;
        options.package = c.chosen;
        const Converted converted = convertWith("pins.txt", vendorFixture("intel-side-by-side.txt"), options);
        EXPECT_EQ(converted.csv, vendorFixture(c.expected)) << c.chosen;
        EXPECT_EQ(converted.names, (std::set<std::string>{"pins.txt", "pins.txt.csv"})) << c.chosen;
        EXPECT_TRUE(converted.summary.warnings.empty()) << c.chosen;
        ASSERT_EQ(converted.summary.packages.size(), 2u);
        EXPECT_EQ(converted.summary.packages[0].written, c.written == 0) << c.chosen;
        EXPECT_EQ(converted.summary.packages[1].written, c.written == 1) << c.chosen;
    }
}

// Also from a file of tables repeated per package, where a later table is asked for.
TEST(VendorPackageOption, TakesALaterTableOfARepeatedFile)
{
    ConvertOptions options;
    options.package = "U484";
    const Converted converted = convertWith("pins.txt", vendorFixture("intel-per-package.txt"), options);
    EXPECT_EQ(converted.csv, vendorFixture("intel-per-package.U484.expected.csv"));
    EXPECT_EQ(converted.names, (std::set<std::string>{"pins.txt", "pins.txt.csv"}));
}

// An empty CSV would pass for a package without pins: nothing is written.
TEST(VendorPackageOption, RefusesAPackageTheFileDoesNotHold)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    writeFile(input, vendorFixture("intel-side-by-side.txt"));
    ConvertOptions options;
    options.package = "F999";
    test::RecordingSink sink;
    ConversionSummary summary;
    const ConversionOutcome outcome = PinoutCsvConverter().Convert(test::widen(input), sink, summary, nullptr, options);
    EXPECT_EQ(outcome.status, ConversionOutcome::Status::Refused);
    EXPECT_EQ(
        test::narrow(outcome.refusal), input + ": the file holds no package F999; its packages are F256/U256, E144");
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"pins.txt"});
}

// A package's CSV that can't be created fails the file as the file's own CSV would, and writes no package.
TEST(VendorPackageOutputs, ARefusedPackageCsvWritesNone)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    writeFile(input, vendorFixture("intel-side-by-side.txt"));
    std::filesystem::create_directory(input + ".E144.csv");
    test::RecordingSink sink;
    ConversionSummary summary;
    PinoutCsvConverter().Convert(test::widen(input), sink, summary);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, kFileNotFound);
    EXPECT_EQ(test::narrow(sink.messages[0].reason), input + ".E144.csv: is a folder");
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"pins.txt", "pins.txt.E144.csv"}));
}

// Known titles whose rows give nothing a package could be built from are never taken silently.
TEST(VendorWarnings, WarnWhereTheRowsGiveNoSoundPins)
{
    const struct {
        const char* name;
        const char* pinout;
        const char* warning;
    } cases[] = {
        {"no balls.csv", "PAD,Pin/Ball Function,Bank,CABGA381\n1,PL2A,7,-\n2,PL2B,7,-\n",
            "package CABGA381: no pin rows found; the file does not look like a pinout file"},
        {"title alone.txt", "Bank Number\tPin Name/Function\tF256\tU256\n\nNotes:\n(1) Nothing.\n",
            "package F256: no pin rows found; the file does not look like a pinout file"},
        {"prose.txt",
            "Bank Number\tPin Name/Function\tF256\tU256\nB1\tIO\tsee the table below\tA1\n"
            "B1\tIO\tsee the note (2)\tA2\n",
            "package F256: only 0 of the first 2 rows hold a pin number and a pin name; the file does not look "
            "like a pinout file"},
    };
    for (const auto& c : cases) {
        const Converted converted = convertWith(c.name, c.pinout, {});
        ASSERT_FALSE(converted.summary.warnings.empty()) << c.name;
        EXPECT_EQ(converted.summary.warnings.front(), c.warning) << c.name;
    }
}

// Each package's pins go to the observer given for that package, grouped on their own.
TEST(VendorPackagePins, TellEachPackagesObserverOfItsPinsAlone)
{
    struct Recorder : ConvertedPinObserver {
        std::vector<std::string> pins;
        void pin(const ConvertedPin& pin) override
        {
            pins.push_back(std::string(pin.group) + ":" + std::string(pin.number) + ":" + std::string(pin.name));
        }
    };
    struct Observers : PackagePinObservers {
        std::map<std::string, Recorder> byPackage;
        ConvertedPinObserver* observerFor(std::string_view package) override
        {
            return &byPackage[std::string(package)];
        }
    } observers;
    ConvertOptions options;
    options.packagePins = &observers;
    convertWith("pins.csv", vendorFixture("lattice-nx.csv"), options);
    EXPECT_EQ(observers.byPackage["CABGA400"].pins,
        (std::vector<std::string>{"A:C1:PL1A", "A:C2:PL1B", "B:E5:VCCIO7", "C:A1:VSS", "D:F7:VCC"}));
    EXPECT_EQ(observers.byPackage["QFN72"].pins,
        (std::vector<std::string>{"A:1:PL1A", "A:2:PL1B", "B:3:VCCIO7", "B:37:VCC"}));
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

// The converter tells of each package's CSV, not of a FILE.csv it never wrote.
TEST(VendorCommand, TellsOfEachPackageWritten)
{
    test::TempDir dir;
    test::writeFile(dir.file("pins.txt"), test::readFile(test::fixturePath("layouts/vendors/intel-side-by-side.txt")));

    const auto result = test::runConverterInProcess({"pins.txt"}, dir.path());

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
        "wrote pins.txt.F256-U256.csv (Intel packages side-by-side layout, 7 pins, 4 groups)\n"
        "wrote pins.txt.E144.csv (Intel packages side-by-side layout, 4 pins, 4 groups)\n"
        "wrote 2 packages, 11 pins in all\n");
    EXPECT_EQ(
        test::namesIn(dir.path()), (std::set<std::string>{"pins.txt", "pins.txt.E144.csv", "pins.txt.F256-U256.csv"}));
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

// What the outcome says was written is what is on the disk: each package's CSV.
TEST(VendorOutcome, NamesEachPackageCsvWritten)
{
    test::TempDir dir;
    const std::string input = dir.file("pins.txt");
    test::writeFile(input, test::readFile(test::fixturePath("layouts/vendors/intel-side-by-side.txt")));
    test::RecordingSink sink;
    ConversionSummary summary;

    const ConversionOutcome outcome = PinoutCsvConverter().Convert(test::widen(input), sink, summary, nullptr, {});

    const std::string folder = test::realPath(dir.path());
    std::vector<std::string> written;
    for (const std::u16string& path : outcome.filesWritten)
        written.push_back(test::narrow(path));
    EXPECT_EQ(written, (std::vector<std::string>{folder + "/pins.txt.F256-U256.csv", folder + "/pins.txt.E144.csv"}));
    for (const std::string& path : written)
        EXPECT_TRUE(test::fileExists(path)) << path;
}

}  // namespace
}  // namespace kelvane
