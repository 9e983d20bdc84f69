/*
 * Turns a recognised package table into CSV output, or lists a file's packages without writing
 * anything. convertPackageTable takes the device name from the lines above the first title row and
 * starts the outputs with the packages' names. It then takes those lines into a checksum and hands
 * the rows to readPackageRows, with the outputs as the sink. listPackages reads the same lines the
 * same way into a PinCounter that only counts. It returns a checksum over those lines, which a
 * later conversion given the listed names compares with its own to tell whether the file changed
 * between the two readings.
 */
#include "PackageConversion.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "bytes/PaddedView.h"
#include "PackageOutputs.h"
#include "files/FileError.h"
#include "files/OpenRefusal.h"
#include "files/TextLineReader.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"
#include "layouts/PinoutText.h"
#include "vendors/KnownLayouts.h"
#include "layouts/LineLookahead.h"
#include "files/LineChecksum.h"

namespace kelvane {
namespace {

// Counts each package's pins and writes nothing.
class PinCounter : public PackagePinSink {
public:
    std::size_t packageIndex(std::string_view name, std::size_t occurrence) override
    {
        // The occurrence-th column of a name gets the occurrence-th package of that name. With
        // fewer packages of that name, a new one is added, so two columns both named A are counted
        // apart.
        std::size_t seen = 0;
        for (std::size_t index = 0; index < packages.size(); ++index) {
            if (packages[index].name == name && seen++ == occurrence)
                return index;
        }
        packages.emplace_back();
        packages.back().name = std::string(name);
        return packages.size() - 1;
    }
    void pin(std::size_t package, PaddedView, PaddedView, PaddedView, PaddedView) override { ++packages[package].pins; }
    void statedUserPins(std::size_t package, std::int64_t count) override { packages[package].statedUserPins = count; }

    std::vector<PackageSummary> packages;
};

std::vector<std::string> packageNames(const PackageTable& table, const PackageOutputs* outputs)
{
    // Names given by an earlier listing win over the title row's own.
    if (outputs && outputs->packageNames())
        return *outputs->packageNames();
    std::vector<std::string> names;
    for (const PackageColumn& package : table.title().packages)
        names.push_back(package.name);
    return names;
}

// The device a table's preamble names: "Pin Information for the ... EP4CE22 Device"
// or "#DEVICE=LIFCL-40"; empty when none does.
std::string deviceNamed(std::string_view line)
{
    // A stated device wins, the 8 skipping the marker: "#DEVICE=LIFCL-40" gives LIFCL-40.
    const auto stated = line.find("#DEVICE=");
    if (stated != std::string_view::npos)
        return std::string(trimBlanks(line.substr(stated + 8)));
    const auto end = line.rfind(" Device");
    if (line.find("Pin Information") == std::string_view::npos || end == std::string_view::npos)
        return {};
    const std::string_view before = trimBlanks(line.substr(0, end));
    // The last word before " Device": "Pin Information for the X EP4CE22 Device" gives EP4CE22.
    // With no blank, npos plus one is 0 and the whole text is taken.
    return std::string(before.substr(before.rfind(' ') + 1));
}

std::u16string deviceAbove(LineLookahead& lines, std::size_t linesAbove)
{
    // The lines are peeked at, not taken, so convertPackageTable can still take them into its
    // checksum; the first device named wins.
    for (std::size_t index = 0; index < linesAbove; ++index) {
        const auto line = lines.peek(index);
        if (!line)
            break;
        if (std::string device = deviceNamed(*line); !device.empty())
            return fromLatin1(device);
    }
    return {};
}

}  // namespace

ConversionSummary convertPackageTable(const PackageTable& table, std::size_t linesAbove, LineLookahead& lines,
    TextLineWriter& csv, ConvertedPinObserver* pins, PackageOutputs* outputs)
{
    ConversionSummary facts;
    facts.layout = table.layout();
    facts.vendor = table.vendor();
    facts.devicePackage = deviceAbove(lines, linesAbove);
    // Without outputs, this local set with no input path is used, and start then writes one
    // package alone to csv.
    PackageOutputs alone({}, {}, {});
    PackageOutputs& chosen = outputs ? *outputs : alone;
    // A table per package needs every package's name before anything is written, so the outputs
    // are marked as wanting names and the facts return with no pins counted.
    if (table.tablePerPackage() && outputs && !outputs->inputPath().empty() && !outputs->packageNames()) {
        outputs->askForPackageNames();
        return facts;
    }
    if (!chosen.start(packageNames(table, outputs), csv, pins))
        return facts;
    // A file read twice must give the same lines both times; a file read once
    // has nothing to compare its lines with.
    const std::optional<std::uint64_t> listed = chosen.listedLines();
    LineChecksum checksum;
    PaddedView line;
    // The lines above are taken here so that the checksum covers the same lines listPackages adds
    // before its rows.
    for (std::size_t index = 0; index < linesAbove; ++index) {
        lines.next(line);
        checksum.add(line);
    }
    try {
        // The checksum is fed only when there is a listing's value to compare with. An open
        // quote's line is offset by the lines above, plus one.
        if (const auto open = readPackageRows(table.title(), lines, chosen, false, listed ? &checksum : nullptr))
            facts.unclosedQuoteLine = linesAbove + *open + 1;
    } catch (const PackageOutputs::NamesWanted&) {
        return facts;
    }
    if (listed && *listed != checksum.value())
        throw FileError(FileError::GenericFailure, chosen.inputPath(), u"changed while it was read");
    chosen.finish(facts);
    return facts;
}

PackageListing listPackages(const std::u16string& inputPath)
{
    return listPackages(inputPath, false);
}

PackageListing listPackages(const std::u16string& inputPath, bool namesOnly)
{
    return listPackages(inputPath, namesOnly, nullptr);
}

PackageListing listPackages(const std::u16string& inputPath, bool namesOnly, const SubstituteText* text)
{
    PackageListing listing;
    TextLineReader reader;
    if (!(text ? reader.Open(*text) : reader.Open(inputPath))) {
        listing.refusal = refusalReason(inputPath, reader.refusal());
        return listing;
    }
    LineLookahead lines(reader);
    auto found = KnownLayouts::recognise(lines);
    std::visit(
        [&](auto& rows) {
            // Only layouts whose packages are columns of their own are listed; any other layout
            // leaves the listing with no packages.
            if constexpr (std::is_base_of_v<PackageTable, std::decay_t<decltype(rows)>>) {
                listing.layout = rows.layout();
                PinCounter counter;
                LineChecksum checksum;
                PaddedView line;
                for (std::size_t index = 0; index < found.linesAbove; ++index) {
                    lines.next(line);
                    checksum.add(line);
                }
                readPackageRows(rows.title(), lines, counter, namesOnly, &checksum);
                listing.packages = std::move(counter.packages);
                // A column of placeholders beside packages of pins is no package,
                // as the conversion leaves it out; the names read again keep every column.
                auto& packages = listing.packages;
                if (!namesOnly
                    && std::any_of(packages.begin(), packages.end(), [](const auto& p) { return p.pins > 0; }))
                    std::erase_if(packages, [](const PackageSummary& package) { return package.pins == 0; });
                // Taken only after readPackageRows has consumed its lines, so it covers the lines
                // above and the rows alike.
                listing.lineChecksum = checksum.value();
            }
        },
        found.rows);
    reader.Close();
    return listing;
}

}  // namespace kelvane
