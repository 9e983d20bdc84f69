#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "ConverterFixture.h"
#include "ConverterInProcess.h"
#include "Files.h"
#include "SymbolChecks.h"
#include "SymbolLibraryReader.h"
#include "TempDir.h"

namespace kelvane {
namespace {

using test::kNotFound;
using test::readFile;
using test::runConverterInProcess;
using test::TempDir;
using test::writeFile;

const std::string kPinout = "Device/Package kx7a35tcsg324\n\nA1\t0\tIO_A \nA2\tNA\tGND \nA3\tNA\tGND \n";

// Names no type rule knows are told, not typed silently; they don't fail the file.
TEST(KicadOption, WritesTheLibraryBesideTheCsvAndSaysSo)
{
    TempDir dir;
    writeFile(dir.file("board.txt"),
        "Device/Package kx7a35tcsg324\n\nA1\t0\tIO_A \nA2\t0\tTSTPIN_0 \nA3\t0\tTDP_0 \n"
        "A4\t0\tRED\x1B[31m \nA5\tNA\tGND \nA6\tNA\tGND \n");

    const auto result = runConverterInProcess({"--kicad", "board.txt"}, dir.path());

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
        "wrote board.txt.csv (tab layout, 6 pins, 2 groups)\n"
        "wrote board.txt.kicad_sym (symbol KX7A35T-CSG324, 2 units)\n");
    EXPECT_EQ(result.err,
        "kelvane-convert: board.txt: note: no type rule knows 3 pin names, made passive: RED\\x1B[31m, "
        "TDP_0, TSTPIN_0\n");
    const auto library = test::readSymbolLibrary(readFile(dir.file("board.txt.kicad_sym")));
    ASSERT_EQ(library.symbols.size(), 1u);
    test::expectCsvPinsOnce(test::csvPins(readFile(dir.file("board.txt.csv"))), library.symbols.front());
}

// A byte 0x9B read as U+009B is a terminal's control sequence introducer, and no
// character at all in a KiCad name.
TEST(KicadOption, C1ControlsInNamesReachNeitherTheTerminalNorTheLibraryRaw)
{
    TempDir dir;
    writeFile(dir.file("board.txt"),
        "x\n\nA1\t0\tCSI\x9B"
        "2J \nA2\tNA\tGND \n");

    const auto result = runConverterInProcess({"--kicad", "board.txt"}, dir.path());

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(
        result.err, "kelvane-convert: board.txt: note: no type rule knows 1 pin name, made passive: CSI\\x9B2J\n");
    const std::string library = readFile(dir.file("board.txt.kicad_sym"));
    EXPECT_NE(library.find("\"CSI\xEF\xBF\xBD"
                           "2J\""),
        std::string::npos);
    EXPECT_EQ(library.find("\xC2\x9B"), std::string::npos);
}

TEST(KicadOption, WithoutItNoLibraryIsWritten)
{
    TempDir dir;
    writeFile(dir.file("board.txt"), kPinout);
    const auto result = runConverterInProcess({"board.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(test::fileExists(dir.file("board.txt.kicad_sym")));
}

TEST(KicadOption, HelpTellsOfIt)
{
    const auto result = runConverterInProcess({"--help"});
    EXPECT_NE(result.out.find("--kicad           also write FILE.kicad_sym"), std::string::npos) << result.out;
}

// The library's name is quoted like every name printed, in the reason of a refusal too.
TEST(KicadOption, QuotesTheLibraryNameWhereItNeedsQuotes)
{
    TempDir dir;
    writeFile(dir.file("a b.txt"), kPinout);
    writeFile(dir.file("c d.txt"), kPinout);
    ASSERT_EQ(::mkdir(dir.file("c d.txt.kicad_sym").c_str(), 0700), 0);

    const auto result = runConverterInProcess({"--kicad", "a b.txt", "c d.txt"}, dir.path());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out,
        "wrote 'a b.txt.csv' (tab layout, 3 pins, 2 groups)\n"
        "wrote 'a b.txt.kicad_sym' (symbol KX7A35T-CSG324, 2 units)\n"
        "wrote 'c d.txt.csv' (tab layout, 3 pins, 2 groups)\n");
    EXPECT_EQ(result.err, "kelvane-convert: 'c d.txt': no symbol written ('c d.txt.kicad_sym': is a folder)\n");
}

// Each file's symbol fails on its own: the CSV is still written, the next file
// still converted, and the exit status tells that not all went well.
TEST(KicadOption, ReportsEachFileThatGetsNoLibraryAndGoesOn)
{
    TempDir dir;
    writeFile(dir.file("twice.txt"), "h\nh\nA1\t0\tIO_A \nA1\t0\tIO_B \n");
    writeFile(dir.file("folder.txt"), kPinout);
    ASSERT_EQ(::mkdir(dir.file("folder.txt.kicad_sym").c_str(), 0700), 0);
    writeFile(dir.file("good.txt"), kPinout);

    const auto result =
        runConverterInProcess({"--kicad", "twice.txt", "folder.txt", "missing.txt", "good.txt"}, dir.path());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out,
        "wrote twice.txt.csv (tab layout, 2 pins, 1 group)\n"
        "wrote folder.txt.csv (tab layout, 3 pins, 2 groups)\n"
        "wrote good.txt.csv (tab layout, 3 pins, 2 groups)\n"
        "wrote good.txt.kicad_sym (symbol KX7A35T-CSG324, 2 units)\n");
    EXPECT_EQ(result.err,
        "kelvane-convert: twice.txt: no symbol written: pin number A1 is used by two pins, IO_A and IO_B\n"
        "kelvane-convert: folder.txt: no symbol written (folder.txt.kicad_sym: is a folder)\n"
        "kelvane-convert: missing.txt: "
            + kNotFound + " (missing.txt: no such file)\n");
    EXPECT_FALSE(test::fileExists(dir.file("twice.txt.kicad_sym")));
    EXPECT_FALSE(test::fileExists(dir.file("missing.txt.kicad_sym")));
}

// An absurd file converts to CSV as ever; its symbol is refused, in bounded memory.
TEST(KicadOption, MorePinsThanASymbolIsMadeForIsRefused)
{
    TempDir dir;
    std::string pinout = "h\nh\n";
    for (int i = 1; i <= 50001; ++i)
        pinout += "P" + std::to_string(i) + "\t0\tIO_" + std::to_string(i) + " \n";
    writeFile(dir.file("huge.txt"), pinout);

    const auto result = runConverterInProcess({"--kicad", "huge.txt"}, dir.path());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "wrote huge.txt.csv (tab layout, 50001 pins, 1 group)\n");
    EXPECT_EQ(result.err,
        "kelvane-convert: huge.txt: no symbol written: 50001 pins, more than the 50000 a symbol is made for\n");
    EXPECT_FALSE(test::fileExists(dir.file("huge.txt.kicad_sym")));
}

// --units groups keeps the unit per CSV group; --datasheet names the document.
TEST(KicadOption, UnitsAndDatasheetOptionsShapeTheSymbol)
{
    TempDir dir;
    writeFile(dir.file("board.txt"),
        "Device/Package kx7a35tcsg324\n\nA1\t14\tIO_L1P_T0_14 \nA2\tNA\tGND \nA3\t14\tIO_L1N_T0_14 \n"
        "A4\t14\tVCCO_14 \n");

    const auto byStructure = runConverterInProcess({"--kicad", "board.txt"}, dir.path());
    EXPECT_NE(byStructure.out.find("(symbol KX7A35T-CSG324, 2 units)"), std::string::npos) << byStructure.out;

    const auto byGroups = runConverterInProcess(
        {"--kicad", "--units", "groups", "--datasheet", "https://example.com/a b.pdf", "board.txt"}, dir.path());
    EXPECT_EQ(byGroups.exitCode, 0) << byGroups.err;
    EXPECT_NE(byGroups.out.find("(symbol KX7A35T-CSG324, 4 units)"), std::string::npos) << byGroups.out;
    const auto library = test::readSymbolLibrary(readFile(dir.file("board.txt.kicad_sym")));
    ASSERT_EQ(library.symbols.size(), 1u);
    test::expectCsvPinsInTheUnitsOfTheirGroups(test::csvPins(readFile(dir.file("board.txt.csv"))), library.symbols[0]);
    EXPECT_EQ(library.symbols[0].fields.at("Datasheet").value, "https://example.com/a b.pdf");
}

// KiCad 6 stops at a unit's name: its format is the same library without them.
TEST(KicadOption, Kicad6WritesTheSameLibraryWithoutUnitNames)
{
    TempDir dir;
    writeFile(dir.file("board.txt"),
        "Device/Package kx7a35tcsg324\n\nA1\t14\tIO_L1P_T0_14 \nA2\tNA\tGND \nA3\t14\tIO_L1N_T0_14 \n");
    ASSERT_EQ(runConverterInProcess({"--kicad", "board.txt"}, dir.path()).exitCode, 0);
    std::string expected = readFile(dir.file("board.txt.kicad_sym"));
    ASSERT_NE(expected.find(" (unit_name \"Bank 14\")"), std::string::npos) << expected;
    for (std::size_t at; (at = expected.find(" (unit_name \"")) != std::string::npos;)
        expected.erase(at, expected.find(')', at) + 1 - at);
    ASSERT_NE(expected.find("(version 20220914)"), std::string::npos) << expected;
    expected.replace(expected.find("(version 20220914)"), 18, "(version 20211014)");

    const auto result = runConverterInProcess({"--kicad", "--kicad6", "board.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string library = readFile(dir.file("board.txt.kicad_sym"));
    EXPECT_EQ(library, expected);
    EXPECT_NE(library.find("(text \"Bank 14\""), std::string::npos) << library;
}

TEST(KicadOption, UnitsAndDatasheetWithoutAGoodValueAreUsageErrors)
{
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--kicad", "--units", "banks", "a.txt"}, "--units takes 'structure' or 'groups', not 'banks'"},
        {{"a.txt", "--units"}, "option '--units' needs a value"},
        {{"a.txt", "--datasheet"}, "option '--datasheet' needs a value"},
    };
    for (const auto& c : cases) {
        const auto result = runConverterInProcess(c.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
}

// One library for many files: every symbol once; run again over one changed file,
// just its symbol is replaced, the others kept in their order.
TEST(KicadOption, LibraryGathersTheSymbolsOfEveryFile)
{
    TempDir dir;
    const auto pinout = [](const std::string& device, const std::string& name) {
        return "Device/Package " + device + "\n\nA1\t14\t" + name + " \nA2\tNA\tGND \n";
    };
    writeFile(dir.file("b.txt"), pinout("xc7a35tcsg324", "IO_L1P_T0_14"));
    writeFile(dir.file("a.txt"), pinout("xc7a100tcsg324", "IO_L1P_T0_14"));
    writeFile(dir.file("c.txt"), pinout("xc7a12tcsg325", "IO_L1P_T0_14"));
    const auto symbolsIn = [&] {
        std::vector<std::pair<std::string, std::string>> symbols;  // name, first pin's name
        for (const test::ReadSymbol& symbol : test::readSymbolLibrary(readFile(dir.file("family.kicad_sym"))).symbols)
            symbols.emplace_back(symbol.name, symbol.units.front().pins.front().name);
        return symbols;
    };

    auto result = runConverterInProcess({"--kicad", "--library", "family.kicad_sym", "b.txt", "a.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(test::fileExists(dir.file("a.txt.kicad_sym")));
    EXPECT_EQ(symbolsIn(),
        (std::vector<std::pair<std::string, std::string>>{
            {"XC7A35T-CSG324", "IO_L1P_T0_14"}, {"XC7A100T-CSG324", "IO_L1P_T0_14"}}));

    writeFile(dir.file("b.txt"), pinout("xc7a35tcsg324", "IO_L2P_T0_14"));
    result = runConverterInProcess({"--kicad", "--library", "family.kicad_sym", "c.txt", "b.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(symbolsIn(),
        (std::vector<std::pair<std::string, std::string>>{{"XC7A35T-CSG324", "IO_L2P_T0_14"},
            {"XC7A100T-CSG324", "IO_L1P_T0_14"}, {"XC7A12T-CSG325", "IO_L1P_T0_14"}}));

    // A file in the way that is no library is left alone.
    writeFile(dir.file("notes.kicad_sym"), "notes\n");
    result = runConverterInProcess({"--kicad", "--library", "notes.kicad_sym", "a.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("notes.kicad_sym is not a symbol library"), std::string::npos) << result.err;
    EXPECT_EQ(readFile(dir.file("notes.kicad_sym")), "notes\n");
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

// A symbol is drawn only from what reads as a pinout: a file that no layout
// recognised gets its CSV, as always, but no library, and fails.
TEST(KicadOption, AFileThatDoesNotLookLikeAPinoutGetsNoSymbol)
{
    TempDir dir;
    writeFile(dir.file("notes.txt"), "Pin Information\n\"Bank\nNumber\"\tVREF\tNote (1)\"\n");
    const auto result = runConverterInProcess({"--kicad", "notes.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("notes.txt: no symbol written: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("the file does not look like a pinout file"), std::string::npos) << result.err;
    EXPECT_FALSE(test::fileExists(dir.file("notes.txt.kicad_sym")));
}

// One package that can't make a symbol (one ball number given to two pins) is
// named and left out; the file's other packages still get theirs. (A column of
// placeholders such as "NONE" is no package at all.)
TEST(KicadOption, APackageThatCannotMakeASymbolIsLeftOutByName)
{
    TempDir dir;
    writeFile(dir.file("family.csv"),
        "PAD,Pin/Ball Function,Bank,CABGA381,X16\n1,PL2A,7,A1,B1\n2,PL2B,7,A2,B1\n3,GND,-,A3,B2\n");
    const auto result = runConverterInProcess({"--kicad", "family.csv"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("family.csv: no symbol written: package X16: pin number B1 is used by two pins"),
        std::string::npos)
        << result.err;
    const auto library = test::readSymbolLibrary(readFile(dir.file("family.csv.kicad_sym")));
    ASSERT_EQ(library.symbols.size(), 1u);
    EXPECT_NE(library.symbols.front().name.find("CABGA381"), std::string::npos) << library.symbols.front().name;
    EXPECT_TRUE(test::fileExists(dir.file("family.csv.X16.csv")));
}

}  // namespace
}  // namespace kelvane
