#pragma once

#include <string>
#include <vector>

#include "kicad/SymbolLibraryFile.h"

namespace kelvane::cli {

// What to tell of one file's symbol library on the terminal.
struct SymbolReport {
    bool written = false;
    std::string out;                  // for standard output, where the library went
    std::vector<std::string> errors;  // for standard error, after the program's name
};

// A library gathered from every file of the run is told of once, when it is
// written; for each file, only what went wrong and the names no rule types.
SymbolReport symbolReport(const std::string& inputPath, const kelvane::SymbolLibraryOutcome& outcome);

}  // namespace kelvane::cli
