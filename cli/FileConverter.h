#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ConsoleStreams.h"
#include "files/ReleaseFailureReporter.h"
#include "files/SubstituteText.h"
#include "kicad/SymbolOptions.h"

namespace kelvane {
struct ConversionSummary;
struct PackageListing;
class SymbolLibraryOutput;
}  // namespace kelvane

// What the command line asks of every FILE.
struct ConverterChoices {
    bool check = false;
    bool kicad = false;
    // The one package to write, of a file whose packages are columns of their own.
    std::optional<std::string> package;
    kelvane::SymbolOptions symbols;
    // The one sheet to read, of a spreadsheet FILE.
    std::optional<std::string> sheet;
    // Where the outputs go instead of beside each FILE (or the archive's folder).
    std::optional<std::string> outputFolder;
};

// Converts the FILEs given one after another, telling on the console what became
// of each. While it lives, a failure to close a file on release is printed too.
class FileConverter {
public:
    FileConverter(ConsoleStreams& console, ConverterChoices choices);
    ~FileConverter();
    FileConverter(const FileConverter&) = delete;
    FileConverter& operator=(const FileConverter&) = delete;

    // False when the file was not converted, its symbol not written, or, with
    // check, the conversion was warned about.
    bool convert(const std::string& path);
    // Prints each package of the file with its pin count, or of each pinout member
    // of an archive; false when it can't be read.
    bool listPackages(const std::string& path, bool named);

private:
    // Converts path, read from text when given, writing STEM.csv and the rest.
    bool convertAs(const std::string& path, const std::string& stem, const kelvane::SubstituteText* text);
    bool convertArchive(const std::string& path);
    // Lists the packages of each pinout member, writing nothing.
    bool listArchive(const std::string& path);
    // Prints each package after prefix; false for a file that could not be opened.
    bool printListing(const std::string& path, const std::string& prefix, const kelvane::PackageListing& listing);
    template <typename Work>
    bool reportingFailures(const std::string& shown, Work work);
    bool writeSymbol(const std::string& path, const kelvane::ConversionSummary& summary,
        const kelvane::SymbolLibraryOutput& library);
    void tellWritten(const std::string& path, const kelvane::ConversionSummary& summary);
    std::vector<std::string> warningsOf(const kelvane::ConversionSummary& summary) const;

    ConsoleStreams& console_;
    ConverterChoices choices_;
    // The full paths of the file being converted and its outputs, which a failed release names.
    std::vector<std::string> currentFullPaths_;
    kelvane::ReleaseFailureReporter previousReporter_;
};
