#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ConversionSummary.h"
#include "ConvertedPinObserver.h"
#include "layouts/vendors/PackageTable.h"

namespace kelvane {

class LineLookahead;
struct SubstituteText;
class PackageOutputs;
class TextLineWriter;

// Converts a file whose packages are columns of their own, from the lines below
// its first title row (linesAbove lines are taken first), into the outputs'
// CSVs: csv when one package is written, else a CSV each. Without outputs, the
// first package alone is written to csv.
ConversionSummary convertPackageTable(const PackageTable& table, std::size_t linesAbove, LineLookahead& lines,
    TextLineWriter& csv, ConvertedPinObserver* pins, PackageOutputs* outputs);

// The packages of a file, with their pin counts, in file order; nothing is written.
struct PackageListing {
    // Empty when the file is not of a layout whose packages are columns of their own.
    std::vector<PackageSummary> packages;
    PinoutLayout layout = PinoutLayout::Tab;
    // Why the file could not be opened, naming it; empty when it was read.
    std::u16string refusal;
    // Of the lines read, for a conversion that reads the file again (LineChecksum).
    std::uint64_t lineChecksum = 0;
};

// Raises FileError when the file can't be read; a file that can't be opened lists
// no packages and says why.
PackageListing listPackages(const std::u16string& inputPath);
// The same with the names alone, every pin count 0, in a fraction of the time.
PackageListing listPackages(const std::u16string& inputPath, bool namesOnly);
// The same, read from text when given (as ConvertOptions::text) instead of the file.
PackageListing listPackages(const std::u16string& inputPath, bool namesOnly, const SubstituteText* text);

}  // namespace kelvane
