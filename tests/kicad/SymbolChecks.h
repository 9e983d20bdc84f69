#pragma once

#include <string>
#include <vector>

#include "SymbolLibraryReader.h"

namespace kelvane::test {

// One row of a CSV pin list.
struct CsvPin {
    std::string group;  // the letters after "Gate-"
    std::string number;
    std::string name;
};

// The rows of a CSV pin list, quoted fields and all.
std::vector<CsvPin> csvPins(const std::string& csv);

// Every pin number of the CSV is in the symbol exactly once, with its name, in the
// unit of its group (unit 1 for Gate-A and any pins before it, unit 2 for Gate-B, ...),
// and the symbol has a unit for each group.
void expectCsvPinsOnceInTheirUnits(const std::vector<CsvPin>& csv, const ReadSymbol& symbol);

// The library conventions for symbols: the unit bodies centred on the origin, pin
// ends on the 100 mil grid, pin lengths, text sizes, pin stacks, hidden pins and
// where supplies, grounds and signals go.
void expectLibraryConventions(const ReadSymbol& symbol);

}  // namespace kelvane::test
