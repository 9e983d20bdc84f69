// Writes an Intel pin list of a given number of pins as an .xlsx workbook, its
// text in shared strings as spreadsheet programs save it, behind a sheet of
// their own; with TEXT_OUTPUT also the same table as the vendor's .txt, and
// with XLS_OUTPUT the same workbook as an .xls, so that the reading of each
// kind of file can be timed against the others.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "WorkbookBuilder.h"
#include "XlsWriter.h"

namespace {

constexpr const char* kUsage = "usage: kelvane-workbook-gen OUTPUT.xlsx PINS [TEXT_OUTPUT [XLS_OUTPUT]]\n"
                               "PINS: 1 to 42000, the balls of a 420-row grid\n";
constexpr int kBankPins = 48;
constexpr const char* kPackage = "F1761";

struct Pin {
    std::string bank;
    std::string vref;
    std::string name;
    std::string number;
};

// Ball grids skip the letters that read like digits: A..Y, then AA..YY.
constexpr std::string_view kRowLetters = "ABCDEFGHJKLMNPRTUVWY";
constexpr int kColumns = 100;
constexpr int kMostPins = static_cast<int>(kRowLetters.size() * (kRowLetters.size() + 1)) * kColumns;

std::string ballNumber(int index)
{
    const auto row = static_cast<std::size_t>(index / kColumns);
    std::string number;
    if (row >= kRowLetters.size())
        number += kRowLetters[row / kRowLetters.size() - 1];
    number += kRowLetters[row % kRowLetters.size()];
    return number + std::to_string(index % kColumns + 1);
}

// Banks of IO pins, each followed by its VCCIO and a GND, as the vendor lists them.
std::vector<Pin> pinList(int count)
{
    std::vector<Pin> pins;
    for (int index = 0; index < count; ++index) {
        const int bank = index / (kBankPins + 2);
        const int place = index % (kBankPins + 2);
        const std::string bankName = std::to_string(bank / 2 + 2) + (bank % 2 ? "B" : "A");
        if (place < kBankPins)
            pins.push_back({bankName, "VREFB" + bankName + "N0",
                "IO" + std::string(place % 2 ? "n" : "p") + "_" + std::to_string(index), ballNumber(index)});
        else
            pins.push_back({"", "", place == kBankPins ? "VCCIO" + bankName : "GND", ballNumber(index)});
    }
    return pins;
}

kelvane::test::SheetRows tableRows(const std::vector<Pin>& pins)
{
    kelvane::test::SheetRows rows = {{"Pin Information for the Generated KVX10K Device"}, {},
        {"Bank Number", "VREF", "Pin Name/Function", "Optional Function(s)", "Configuration Function", kPackage}};
    for (const Pin& pin : pins)
        rows.push_back({pin.bank, pin.vref, pin.name, "", "", pin.number});
    return rows;
}

std::string tabText(const kelvane::test::SheetRows& rows)
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column)
            text += (column ? "\t" : "") + row[column];
        text += "\r\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const int pins = argc >= 3 ? std::atoi(argv[2]) : 0;
    if (argc < 3 || argc > 5 || pins <= 0 || pins > kMostPins) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        const std::vector<std::pair<std::string, kelvane::test::SheetRows>> sheets = {
            {"Sheet1", {{"Revision", "#1.0"}}}, {std::string("Pin List ") + kPackage, tableRows(pinList(pins))}};
        std::vector<std::string> shared;
        std::vector<std::pair<std::string, std::string>> sheetXml;
        for (const auto& [name, rows] : sheets)
            sheetXml.emplace_back(name, kelvane::test::sharedStringWorksheetXml(rows, shared));
        kelvane::test::writeZip(argv[1], kelvane::test::workbookParts(sheetXml, shared));
        if (argc >= 4) {
            std::ofstream text(argv[3], std::ios::binary);
            text << tabText(sheets.back().second);
            if (!text.flush()) {
                std::fprintf(stderr, "kelvane-workbook-gen: can't write %s\n", argv[3]);
                return 1;
            }
        }
        if (argc == 5)
            kelvane::test::writeXls(argv[4], sheets);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvane-workbook-gen: %s\n", error.what());
        return 1;
    }
    return 0;
}
