#pragma once

#include <optional>
#include <string>

#include "kicad/SymbolOptions.h"

namespace kelvane::service {

// What a run writes beside every file's CSV, for all of its jobs alike.
struct OutputsWanted {
    // A KiCad symbol library: STEM.kicad_sym beside each file, or, when
    // symbols.library names one, the symbols of every file gathered into it.
    bool symbolLibrary = false;
    SymbolOptions symbols;
};

// One input to convert: a pinout file, a spreadsheet or a vendor's archive.
struct ConversionJob {
    // The path as the system names it (UTF-8 bytes as given).
    std::string input;
    // The one package to write alone, of a file whose packages are columns of their own.
    std::optional<std::string> package;
    // The one sheet to read, of a spreadsheet (or of each in the archive).
    std::optional<std::string> sheet;
    // Where the outputs go instead of beside the file (or the archive's folder).
    std::optional<std::string> outputFolder;
};

}  // namespace kelvane::service
