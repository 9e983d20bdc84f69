#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SymbolName.h"
#include "SymbolPinCollector.h"
#include "ConvertOptions.h"

namespace kelvane {

// Gathers the pins of each package of a file for its symbol, while the CSVs are
// written; packages are known by their names as their CSVs' names have them.
class PackageSymbolPins : public PackagePinObservers {
public:
    ConvertedPinObserver* observerFor(std::string_view package) override;
    // The pins gathered for the package; nullptr for one never written.
    const SymbolPinCollector* pinsOf(std::string_view package) const;

private:
    std::vector<std::pair<std::string, std::unique_ptr<SymbolPinCollector>>> packages_;
};

// A package's symbol is named by the vendor's ordering code of the device the file
// states (else the one its name holds) in the package, else after that device and
// the package: upper case, the package's name made the vendor's code where the
// table knows it ("144-Pin TQFP" gives TQFP144, QN881 with its footnote mark QN88).
SymbolName packageSymbolName(
    std::u16string_view device, std::string_view package, std::u16string_view inputPath, Vendor vendor);

}  // namespace kelvane
