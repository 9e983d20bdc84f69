#pragma once

#include <string>

#include "ConversionSummary.h"
#include "PackageSymbolPins.h"
#include "SymbolLibraryFile.h"
#include "SymbolPinCollector.h"

namespace kelvane {

// The symbol library written beside a file's CSVs: gathers the pins while the
// file is converted, then writes one symbol for a file not laid out in package
// columns, else a symbol for each package written. Every front end writes its
// library through this, so that they all write the same one.
class SymbolLibraryOutput {
public:
    // For the conversion: pins() as its pin observer, packagePins() as
    // ConvertOptions::packagePins.
    ConvertedPinObserver* pins() noexcept { return &pins_; }
    PackagePinObservers* packagePins() noexcept { return &packages_; }

    // Writes PATH.kicad_sym from the pins gathered in the conversion summary
    // tells of, or holds the symbols in into for the run's one library. Raises
    // FileError when writing or closing the library fails.
    SymbolLibraryOutcome write(const std::u16string& inputPath, const ConversionSummary& summary,
        const SymbolOptions& options = {}, GatheredLibrary* into = nullptr) const;

private:
    SymbolPinCollector pins_;
    PackageSymbolPins packages_;
};

}  // namespace kelvane
