#include "SymbolLibraryOutput.h"

#include <algorithm>

namespace kelvane {

SymbolLibraryOutcome SymbolLibraryOutput::write(const std::u16string& inputPath, const ConversionSummary& summary) const
{
    // A package written alone went to the file's own CSV, and its pins to pins_.
    const bool perPackage = std::any_of(summary.packages.begin(), summary.packages.end(),
        [this](const PackageSummary& package) { return package.written && packages_.pinsOf(package.name); });
    if (perPackage)
        return writeSymbolLibrary(inputPath, summary, packages_);
    return writeSymbolLibrary(inputPath, summary, pins_);
}

}  // namespace kelvane
