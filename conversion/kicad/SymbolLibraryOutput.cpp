#include "SymbolLibraryOutput.h"

namespace kelvane {

SymbolLibraryOutcome SymbolLibraryOutput::write(const std::u16string& inputPath, const ConversionSummary& summary,
    const SymbolOptions& options, GatheredLibrary* into) const
{
    // A file of packages in columns gives a symbol per package written, each named
    // after its package, the one chosen too.
    if (summary.packages.empty())
        return writeSymbolLibrary(inputPath, summary, pins_, options, into);
    return writeSymbolLibrary(inputPath, summary, packages_, options, into);
}

}  // namespace kelvane
