#pragma once

#include <string>
#include <vector>

#include "kicad/SymbolLibraryFile.h"

// What to tell of one file's symbol library on the terminal.
struct SymbolReport {
    bool written = false;
    std::string out;                  // for standard output, where the library went
    std::vector<std::string> errors;  // for standard error, after the program's name
};

SymbolReport symbolReport(const std::string& inputPath, const kelvane::SymbolLibraryOutcome& outcome);
