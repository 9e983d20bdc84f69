#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ConvertedPinObserver.h"
#include "files/SubstituteText.h"

namespace kelvane {

// Told of the pins of each package written, for outputs built beside the CSVs
// from the same pins; the observer given stays the package's for the conversion.
class PackagePinObservers {
public:
    virtual ~PackagePinObservers() = default;
    // nullptr when this package's pins are not wanted. The package is named as its
    // CSV's name has it (PackageSummary::fileName), which no other package shares.
    virtual ConvertedPinObserver* observerFor(std::string_view package) = 0;
};

// How a file whose packages are columns of their own is written.
struct ConvertOptions {
    // The one package to write, alone, as FILE.csv: its name as the file gives
    // it ("F256/U256") or as in its CSV's name ("F256-U256").
    std::optional<std::string> package;
    PackagePinObservers* packagePins = nullptr;
    // Read in place of the file's bytes when given; the outputs are the file's.
    const SubstituteText* text = nullptr;
    // Where the outputs go when not beside the file: STEM.csv, STEM.PACKAGE.csv.
    // Lets a read-only folder's files, or an archive's members, be converted.
    std::u16string outputStem;
};

}  // namespace kelvane
