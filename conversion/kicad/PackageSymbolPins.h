#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SymbolName.h"
#include "SymbolPinCollector.h"
#include "packages/ConvertOptions.h"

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

// A package's symbol is named after the device the file states, else the file, and the package.
SymbolName packageSymbolName(std::u16string_view device, std::string_view package, std::u16string_view inputPath);

}  // namespace kelvane
