#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ConversionSummary.h"
#include "PackageSymbolPins.h"
#include "SymbolOptions.h"
#include "SymbolPinCollector.h"

namespace kelvane {

struct SymbolLibraryOutcome {
    enum class Status {
        Written,
        Refused,     // the pins can't make a sound symbol; problem says why
        NotCreated,  // the file layer refused the library file; problem says why, naming it
        Gathered,    // held for the one library of the run, written at its end
    };
    Status status = Status::Refused;
    std::u16string path;
    std::u16string symbolName;
    std::size_t units = 0;
    std::u16string problem;
    // Pin names no type rule knows, once each; their pins are passive.
    std::vector<std::u16string> untypedNames;
    // Packages left out of a library that holds the others, each "package NAME:
    // why".
    std::vector<std::u16string> refusedPackages;
    // Refused because an earlier file of the run made a symbol of the same name:
    // that file.
    std::u16string clashWith;
};

class GatheredLibrary;

// Writes the symbol library for a converted pinout file beside it as
// PATH.kicad_sym, replacing any file of that name. A symbol is refused, and such a
// file left as it was, when the file does not look like a pinout, held no pins, more pins or longer pin names
// than a symbol is made for, a pin without a number, or one number on two pins.
// Raises FileError when writing or closing the library fails. With into, the
// symbol is held there instead, for the run's one library.
SymbolLibraryOutcome writeSymbolLibrary(const std::u16string& inputPath, const ConversionSummary& summary,
    const SymbolPinCollector& pins, const SymbolOptions& options = {}, GatheredLibrary* into = nullptr);

// The same for a file whose packages were written each to a CSV of its own: one
// library, PATH.kicad_sym, holding a symbol for each package written, named after
// the device and the package ("EP4CE22-F256"); symbolName lists them. A package
// whose pins can't make a sound symbol, or that does not look like a pinout, is
// left out, named in refusedPackages; the library is refused when none is left.
SymbolLibraryOutcome writeSymbolLibrary(const std::u16string& inputPath, const ConversionSummary& summary,
    const PackageSymbolPins& packages, const SymbolOptions& options = {}, GatheredLibrary* into = nullptr);

}  // namespace kelvane
