/*
 * Runs the converter in process on generated pin-table workbooks and checks the files it writes.
 * The first test checks the reported layout, the CSV of pins grouped into gates, and the symbol
 * library, whose units and pin types come from banks, names and directions. The second test checks
 * that a pin-type column decides the symbol's pin types. unitAndTypeByNumber flattens a read
 * symbol into a map from pin number to unit and type, so a whole symbol is compared in one
 * expectation.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "ConverterInProcess.h"
#include "Files.h"
#include "SymbolLibraryReader.h"
#include "TempDir.h"
#include "WorkbookBuilder.h"

namespace kelvane {
namespace {

using test::runConverterInProcess;
using test::TempDir;

// The CSV's header line. It ends in CRLF, as every line of the expected CSVs does.
const std::string kHead = "Pin Group,Number,Name,Type,Swap,Seq.\r\n";
// Output names are this name with .csv or .kicad_sym appended.
const char* const kTableName = "MPFS250T_MPFS250TS-FCVG484_Package_Pin_Assignment_Table_Public.xlsx";

// A pin assignment table as Microchip lays one out: the pins' sheet after one of
// its own, a title line above the title row, banks as numbers, supplies without
// a bank. GPIO2PB1 is an I/O by its name and an input by its direction.
test::ZipParts polarFireWorkbook()
{
    // A title and a blank row come before the title row. A leading # marks a value written as a
    // number: #0 reads back as bank 0.
    const test::SheetRows pins = {
        {"MPFS250T-FCVG484 Package Pin Assignment Table"},
        {},
        {"Pin Number", "Pin Name", "Function", "Bank Number", "Direction", "I/O Type"},
        {"A1", "VSS", "Ground", "", "N/A", ""},
        {"B2", "HSIO12PB0", "HSIO", "#0", "I/O", "HSIO"},
        {"B3", "HSIO12NB0", "HSIO", "#0", "I/O", "HSIO"},
        {"C4", "GPIO5NB1", "GPIO", "#1", "I/O", "GPIO"},
        {"C5", "GPIO2PB1", "GPIO", "#1", "I", "GPIO"},
        {"D5", "VDDI1", "Power", "#1", "N/A", ""},
        {"E6", "XCVR_0_RX0_P", "Transceiver", "", "HSI", "XCVR"},
        {"E7", "XCVR_0_TX0_P", "Transceiver", "", "HSO", "XCVR"},
        {"F8", "VDD", "Power", "N/A", "N/A", ""},
        {"G9", "TCK", "JTAG", "", "I", ""},
        {"G10", "TDO", "JTAG", "", "O", ""},
        {"H10", "NC", "", "", "N/A", ""},
    };
    // The revision sheet comes first, so the pin sheet has to be found by its contents, not by its
    // position.
    return test::workbookParts({{"Revision History", test::worksheetXml({{"Revision", "Date"}, {"#1", "#45000"}})},
        {"MPFS250T-FCVG484", test::worksheetXml(pins)}});
}

// Each pin's unit name and type, by number.
std::map<std::string, std::pair<std::string, std::string>> unitAndTypeByNumber(const test::ReadSymbol& symbol)
{
    std::map<std::string, std::pair<std::string, std::string>> found;
    for (const test::ReadUnit& unit : symbol.units) {
        // A number found on two units keeps the last one. The pins here each have a distinct
        // number.
        for (const test::ReadPin& pin : unit.pins)
            found[pin.number] = {unit.name, pin.type};
    }
    return found;
}

TEST(PolarFireWorkbook, ConvertsToItsPinsByBankAndASymbolTypedByDirection)
{
    const TempDir dir;
    test::writeZip(dir.file(kTableName), polarFireWorkbook());
    // The name is relative and the temporary directory is the working directory, so the outputs
    // land beside the workbook.
    const auto result = runConverterInProcess({"--kicad", kTableName}, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Microchip pin assignment layout"), std::string::npos) << result.out;
    // The gates run down the sheet: A1 alone, then the bank #0 pins, then the bank #1 pins, then
    // every pin after them. Seq. restarts at 1 in each gate.
    EXPECT_EQ(test::readFile(dir.file(std::string(kTableName) + ".csv")),
        kHead
            + "Gate-A,A1,VSS,Undefined,0,1\r\nGate-B,B2,HSIO12PB0,Undefined,0,1\r\n"
              "Gate-B,B3,HSIO12NB0,Undefined,0,2\r\nGate-C,C4,GPIO5NB1,Undefined,0,1\r\n"
              "Gate-C,C5,GPIO2PB1,Undefined,0,2\r\nGate-C,D5,VDDI1,Undefined,0,3\r\n"
              "Gate-D,E6,XCVR_0_RX0_P,Undefined,0,1\r\nGate-D,E7,XCVR_0_TX0_P,Undefined,0,2\r\n"
              "Gate-D,F8,VDD,Undefined,0,3\r\nGate-D,G9,TCK,Undefined,0,4\r\nGate-D,G10,TDO,Undefined,0,5\r\n"
              "Gate-D,H10,NC,Undefined,0,6\r\n");

    const test::ReadLibrary library =
        test::readSymbolLibrary(test::readFile(dir.file(std::string(kTableName) + ".kicad_sym")));
    ASSERT_EQ(library.symbols.size(), 1u);
    const test::ReadSymbol& symbol = library.symbols[0];
    EXPECT_EQ(symbol.name, "MPFS250T-FCVG484");
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"B2", {"Bank 0", "bidirectional"}},
        {"B3", {"Bank 0", "bidirectional"}},
        {"C4", {"Bank 1", "bidirectional"}},
        {"C5", {"Bank 1", "input"}},
        {"D5", {"Bank 1", "power_in"}},
        {"E6", {"XCVR_0", "input"}},
        {"E7", {"XCVR_0", "output"}},
        {"G9", {"Config", "input"}},
        {"G10", {"Config", "output"}},
        {"H10", {"Config", "no_connect"}},
        {"F8", {"Power", "power_in"}},
        {"A1", {"Power", "power_in"}},
    };
    EXPECT_EQ(unitAndTypeByNumber(symbol), expected);
    EXPECT_NE(symbol.fields.at("ki_description").value.find("Microchip PolarFire SoC"), std::string::npos);
}

// iCE40's "Pin Type" reaches the symbol: SPI_SO is no name the rules know.
TEST(PolarFireWorkbook, Ice40PinTypeColumnTypesTheSymbolsPins)
{
    const TempDir dir;
    // Title cells hold line breaks, and the bank column holds supply names as well as numbers.
    test::writeZip(dir.file("ice40.xlsx"),
        test::workbookParts({{"Pinout",
            test::worksheetXml({{"iCE40 Pinout\nHX1K"}, {},
                {"Ball \nFunction", "Pin Type", "Bank", "(CB132)\n132-Ball csBGA Ball Number"},
                {"IOL_2A", "DPIO", "#3", "B1"}, {"SPI_SO", "SPI", "#1", "M11"}, {"CDONE", "CONFIG", "#1", "M10"},
                {"VCCIO_3", "VCCIO", "VCCIO", "J6"}, {"GND", "GND", "GND", "A1"}, {"NC", "NC", "", "A2"}})}}));
    const auto result = runConverterInProcess({"--kicad", "ice40.xlsx"}, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const test::ReadLibrary library = test::readSymbolLibrary(test::readFile(dir.file("ice40.xlsx.kicad_sym")));
    ASSERT_EQ(library.symbols.size(), 1u);
    std::map<std::string, std::string> types;
    for (const auto& [number, unitAndType] : unitAndTypeByNumber(library.symbols[0]))
        types[number] = unitAndType.second;
    // Pin Type decides: DPIO and SPI give bidirectional, CONFIG gives open_collector, the supply
    // and ground types give power_in, and NC gives no_connect.
    const std::map<std::string, std::string> expected = {{"B1", "bidirectional"}, {"M11", "bidirectional"},
        {"M10", "open_collector"}, {"J6", "power_in"}, {"A1", "power_in"}, {"A2", "no_connect"}};
    EXPECT_EQ(types, expected);
}

}  // namespace
}  // namespace kelvane
