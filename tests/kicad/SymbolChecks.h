#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ConversionSummary.h"
#include "SymbolLibraryReader.h"
#include "kicad/SymbolLibraryFile.h"
#include "kicad/SymbolPinCollector.h"

namespace kelvane::test {

struct ConvertedWithSymbol {
    std::string csv;
    std::string library;  // "" unless the outcome is Written
    ConversionSummary summary;
    SymbolLibraryOutcome outcome;
};

// Writes the pinout at input (a UTF-8 path), converts it and writes its symbol library
// beside it, as the converter does with its symbol option.
ConvertedWithSymbol convertWithSymbol(const std::string& input, const std::string& pinout,
    std::size_t maxPins = SymbolPinCollector::kMaxPins, const SymbolOptions& options = {});

// One row of a CSV pin list.
struct CsvPin {
    std::string group;  // the letters after "Gate-"
    std::string number;
    std::string name;
};

// The rows of a CSV pin list, quoted fields and all.
std::vector<CsvPin> csvPins(const std::string& csv);

// Every pin number of the CSV is in the symbol exactly once (lead numbers P1..Pn as
// the pads 1..n), with its name less any blanks around it, and the units are
// numbered from 1 on.
void expectCsvPinsOnce(const std::vector<CsvPin>& csv, const ReadSymbol& symbol);

// As expectCsvPinsOnce, each pin in the unit of its group (unit 1 for Gate-A and
// any pins before it, unit 2 for Gate-B, ...), and a unit for each group.
void expectCsvPinsInTheUnitsOfTheirGroups(const std::vector<CsvPin>& csv, const ReadSymbol& symbol);

// Units as the part is built: each named, once, and saying so on its body; none of
// hidden pins alone; the two pins of a pair in one unit, N right below P; each
// bank's I/O with its own supply (IO_L1P_T0_14 with VCCO_14); power and ground
// units showing no more pins than a librarian puts in one, and, when split, none
// showing a single pin.
void expectUnitsByStructure(const ReadSymbol& symbol);

// The library conventions for symbols: the unit bodies centred on the origin, pin
// ends on the 100 mil grid, pins long enough for their numbers to clear the body,
// text sizes, names cut short with the whole as an alternate, pin stacks, hidden
// pins, where supplies, grounds and signals go, and the shown fields beside the
// first unit's body.
void expectLibraryConventions(const ReadSymbol& symbol);

}  // namespace kelvane::test
