#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/DataDamage.h"
#include "files/FileIdentity.h"
#include "layouts/PinoutLayout.h"
#include "layouts/Vendor.h"

namespace kelvane {

// One package of a file whose packages are columns of their own.
struct PackageSummary {
    std::string name;
    // The name as its CSV's name and its symbol's have it, told apart from the
    // other packages': "F256-U256", or "CABGA381-2" for a second "CABGA381".
    std::string fileName;
    // Where its CSV was written; empty when it was not written.
    std::u16string path;
    bool written = false;
    std::int64_t pins = 0;
    std::int64_t groups = 0;
    std::int64_t pinLikeRows = 0;
    // The user I/O pins its footer states, which its rows leave out.
    std::optional<std::int64_t> statedUserPins;
    // A column beside packages of pins whose cells are all placeholders (Gowin's
    // "X16" of "NONE" on every row): no package, left out and not written.
    bool placeholdersOnly = false;
};

// What one successful conversion found in the pinout file.
struct ConversionSummary {
    PinoutLayout layout = PinoutLayout::Tab;
    Vendor vendor = kPlainVendor;
    std::int64_t pins = 0;
    std::int64_t groups = 0;
    // The pin total that the file's footer states, when it has one.
    std::optional<std::int64_t> statedPins;
    // The line (from 1) that ended the rows, and where the footer stands when it was
    // found only further down, past lines that are not padding.
    std::uint64_t stopLine = 0;
    std::optional<std::uint64_t> distantFooterLine;
    DataDamage damage;
    // A line (from 1) whose quoted cell never closes, in a table with a column
    // per package: the file lost its end or its closing quote.
    std::optional<std::uint64_t> unclosedQuoteLine;
    // How many of the first rows (at most kRowsLookedAt) read like pins.
    static constexpr std::int64_t kRowsLookedAt = 1024;
    std::int64_t pinLikeRows = 0;
    // The device and package named on the file's "Device/Package" line; empty without one.
    std::u16string devicePackage;
    // For a file whose packages are columns of their own, each of them in file
    // order, written or not; pins, groups and pinLikeRows then add up those written.
    std::vector<PackageSummary> packages;
    // The package asked for, when the file has none of that name.
    std::string missingPackage;
    // The pinout file read, which no output may overwrite.
    FileIdentity input;
    // What makes the CSV doubtful, one sentence each, in the order found.
    std::vector<std::string> warnings;
};

// Why the file does not look like a pinout file, for a warning; nothing when it does.
std::optional<std::string> doubtAboutPinout(const ConversionSummary& summary);

// The part of that doubt that rows give: none at all, or too few that read as
// pins. A file of such rows is no pinout, whatever its groups.
std::optional<std::string> doubtAboutRows(const ConversionSummary& summary);

// One package of the file as a file of its own, to be looked at the same way.
ConversionSummary packageAlone(const ConversionSummary& summary, const PackageSummary& package);

// Why a package asked for can't be written: the file's packages, named.
std::string missingPackageReason(const ConversionSummary& summary);

// Every warning the facts call for: a total the pins don't reach, bytes passed
// over, a file that does not look like a pinout file.
std::vector<std::string> warningsAbout(const ConversionSummary& summary);

}  // namespace kelvane
