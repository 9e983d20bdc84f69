/*
 * Turns a ConversionSummary into warning texts: a footer count that disagrees, NUL or 0x1A bytes,
 * an unclosed quoted cell, and doubts that the file is a pinout at all. A file laid out in package
 * columns is judged per written package through packageAlone. Any other file is judged whole. The
 * helpers return an empty optional when there is nothing to say, and warningsAbout keeps their
 * order.
 */
#include "ConversionSummary.h"

#include <algorithm>
#include <charconv>

#include "files/ShellQuote.h"
#include "layouts/vendors/RecordCells.h"

namespace kelvane {

namespace {

// Appended by verdictFor only when the layout is Tab.
constexpr const char* kExpectedLayouts =
    " (expected a title row of Pin, Bank and Pin Name; of Pin Name/Function, Bank Number and package columns;"
    " of Pin Name and package columns; or of Pin/Ball Function, Bank and package columns; else rows of number,"
    " bank and name separated by tabs)";

}  // namespace

std::string missingPackageReason(const ConversionSummary& summary)
{
    std::string names;
    for (const PackageSummary& package : summary.packages)
        names += (names.empty() ? "" : ", ") + shellQuote(package.name);
    // With packages F256 and Q144 this ends "its packages are F256, Q144"; with no packages it
    // ends "none".
    return "the file holds no package " + shellQuote(summary.missingPackage) + "; its packages are "
        + (names.empty() ? "none" : names);
}

namespace {

std::string verdictFor(const ConversionSummary& summary)
{
    // A file that no layout's titles claimed is told what would have been taken for a pinout.
    return std::string("; the file does not look like a pinout file")
        + (summary.layout == PinoutLayout::Tab ? kExpectedLayouts : "");
}

}  // namespace

std::optional<std::string> doubtAboutRows(const ConversionSummary& summary)
{
    // Zero pins is handled first, so looked below is never zero.
    if (summary.pins == 0)
        return "no pin rows found" + verdictFor(summary);
    const std::int64_t looked = std::min(summary.pins, ConversionSummary::kRowsLookedAt);
    // At least half the rows looked at must be pin-like: with 10 pins, 4 pin-like rows warn (8 <
    // 10), while 5 do not.
    if (summary.pinLikeRows * 2 < looked) {
        return "only " + std::to_string(summary.pinLikeRows) + " of the first " + std::to_string(looked)
            + " rows hold a pin number and a pin name" + verdictFor(summary);
    }
    return std::nullopt;
}

std::optional<std::string> doubtAboutPinout(const ConversionSummary& summary)
{
    // Rows without any group are checked before the row doubts, so at most one doubt is returned.
    if (summary.pins != 0 && summary.groups == 0) {
        return std::to_string(summary.pins) + (summary.pins == 1 ? " row" : " rows")
            + " but not one pin group (no bank, GND or VCC pins)" + verdictFor(summary);
    }
    return doubtAboutRows(summary);
}

ConversionSummary packageAlone(const ConversionSummary& summary, const PackageSummary& package)
{
    // Only the layout and counts are copied; the footer, damage and package fields stay empty, so
    // the package is judged only on its rows and groups.
    ConversionSummary alone;
    alone.layout = summary.layout;
    alone.pins = package.pins;
    alone.groups = package.groups;
    alone.pinLikeRows = package.pinLikeRows;
    return alone;
}

namespace {

std::string pins(std::int64_t count)
{
    return std::to_string(count) + (count == 1 ? " pin" : " pins");
}

std::optional<std::string> shortOfFooter(const ConversionSummary& summary)
{
    if (!summary.statedPins || *summary.statedPins == summary.pins)
        return std::nullopt;
    // A footer far from where the rows stop gets both line numbers; otherwise only the two counts
    // are given.
    if (summary.distantFooterLine) {
        return "the rows stop at line " + std::to_string(summary.stopLine) + " after " + pins(summary.pins)
            + ", but the footer at line " + std::to_string(*summary.distantFooterLine) + " states "
            + pins(*summary.statedPins);
    }
    return "the footer states " + std::to_string(*summary.statedPins) + " pins, but " + std::to_string(summary.pins)
        + " were converted";
}

// The pins a package's name promises: 84 for "84-Pin PLCC"; none for "F256".
std::optional<std::int64_t> pinsNamedIn(std::string_view package)
{
    std::int64_t count = 0;
    // "84-Pin PLCC" parses 84 and leaves "-Pin PLCC". "F256" fails to parse, so rest is the whole
    // name and nullopt is returned.
    const auto [end, error] = std::from_chars(package.data(), package.data() + package.size(), count);
    const std::string_view rest = package.substr(static_cast<std::size_t>(end - package.data()));
    // rest.size() < 4 guards the substr calls that follow.
    if (error != std::errc() || rest.size() < 4 || (rest[0] != '-' && rest[0] != ' ')
        || (rest.substr(1, 3) != "Pin" && rest.substr(1, 3) != "pin"))
        return std::nullopt;
    return count;
}

// A table of dedicated pins leaves the user I/O pins to its footer: with them its
// rows must make up every pin the package has.
std::optional<std::string> shortOfUserPins(const PackageSummary& package)
{
    const std::optional<std::int64_t> promised = pinsNamedIn(package.name);
    // Both a stated user-pin count and a count promised by the name are needed.
    if (!package.statedUserPins || !promised)
        return std::nullopt;
    // Counts that make up the package are left stated only where the numbers
    // listed don't tell which of 1..N the user I/O pins are.
    if (package.pins + *package.statedUserPins == *promised) {
        // For "84-Pin PLCC" with 20 rows and 64 stated user pins the total is exactly 84, so this
        // message is the one given.
        return "the footer states " + std::to_string(*package.statedUserPins)
            + " user I/O pins, but the rows list a number twice or one that is no number from 1 to "
            + std::to_string(*promised) + ", so the user I/O pins' numbers are not known";
    }
    // With 20 rows and 60 stated user pins: "80 in all, where the package's name promises 84".
    return "the footer states " + std::to_string(*package.statedUserPins) + " user I/O pins and the rows list "
        + pins(package.pins) + ", " + std::to_string(package.pins + *package.statedUserPins)
        + " in all, where the package's name promises " + std::to_string(*promised);
}

// Each package written is looked at as a file of its own would be.
std::vector<std::string> doubtsAboutPackages(const ConversionSummary& summary)
{
    std::vector<std::string> doubts;
    // A --package name the file lacks is reported before any package's doubts.
    if (!summary.missingPackage.empty())
        doubts.push_back(missingPackageReason(summary));
    for (const PackageSummary& package : summary.packages) {
        // Packages left out, such as placeholder-only columns, are not judged.
        if (!package.written)
            continue;
        if (auto doubt = doubtAboutPinout(packageAlone(summary, package)))
            doubts.push_back("package " + shellQuote(package.name) + ": " + *doubt);
        if (auto doubt = shortOfUserPins(package))
            doubts.push_back("package " + shellQuote(package.name) + ": " + *doubt);
    }
    return doubts;
}

}  // namespace

std::vector<std::string> warningsAbout(const ConversionSummary& summary)
{
    std::vector<std::string> warnings;
    // Warnings come in a fixed order: footer, NUL, 0x1A, unclosed quote, then doubts.
    if (auto shortRows = shortOfFooter(summary))
        warnings.push_back(std::move(*shortRows));
    if (summary.damage.nulLine) {
        warnings.push_back("line " + std::to_string(*summary.damage.nulLine)
            + " holds a NUL byte, which ends its text; the bytes after it on that line are not read as they stand");
    }
    if (summary.damage.endOfTextLine) {
        const std::uint64_t after = summary.damage.bytesAfterEndOfText;
        warnings.push_back("line " + std::to_string(*summary.damage.endOfTextLine)
            + " holds a 0x1A byte, which ends the data; the " + std::to_string(after)
            + (after == 1 ? " byte" : " bytes") + " of text after it are not read");
    }
    if (summary.unclosedQuoteLine) {
        warnings.push_back("line " + std::to_string(*summary.unclosedQuoteLine)
            + " opens a quoted cell that is not closed within " + std::to_string(RecordJoiner::kMaxLines)
            + " lines or before the end of the file: the lines it takes give no rows of their own");
    }
    // A file without package columns is judged whole, and nothing more is added.
    if (summary.packages.empty()) {
        if (auto doubt = doubtAboutPinout(summary))
            warnings.push_back(std::move(*doubt));
        return warnings;
    }
    for (const std::string& doubt : doubtsAboutPackages(summary))
        warnings.push_back(doubt);
    return warnings;
}

}  // namespace kelvane
