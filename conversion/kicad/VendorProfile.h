#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BankNaming.h"
#include "OrderingCode.h"
#include "PackageFootprints.h"
#include "PartFamily.h"
#include "PinClassifier.h"
#include "VendorPinRules.h"

namespace kelvane {

// All that the symbol writer knows of one
// vendor, each vendor's filled in by its own folder under vendors/. A Vendor is a
// pointer to one of these; nothing else asks which vendor it is.
struct VendorProfile {
    std::u16string_view name;  // "Intel": the part families' vendor and footprint filters

    // Pin types: by a classifier of the vendor's names, else by the rules, first
    // match first (a name none knows is passive).
    // Whether a pin's name carries the functions of the file's other columns,
    // joined by "/", each also an alternate of the pin.
    bool joinedPinNames = false;
    PinClass (*classifyByName)(std::u16string_view name) = nullptr;
    std::span<const PinKindRule> pinKindRules = {};

    // The part families and their documents, longer prefixes first; the page of
    // pinout documents for a part of none.
    std::span<const FamilyRule> families = {};
    std::u16string_view pinoutsPage = {};

    // The symbol's name by the vendor's ordering code where its table knows the part,
    // and the packages the table names (a footnote digit fused to one is dropped).
    std::optional<OrderingCode> (*orderingCode)(std::u16string_view device, std::u16string_view package) = nullptr;
    std::vector<std::u16string_view> (*knownPackages)() = nullptr;

    std::span<const FootprintRow> footprints = {};

    BankNaming banks = {};
};

}  // namespace kelvane
