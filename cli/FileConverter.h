#pragma once

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ConsoleStreams.h"
#include "ConversionService.h"
#include "files/ReleaseFailureReporter.h"
#include "kicad/SymbolOptions.h"

namespace kelvane {
struct ConversionSummary;
struct PackageListing;
}  // namespace kelvane

namespace kelvane::cli {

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
class FileConverter : private kelvane::service::JobObserver {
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
    // Notes the FILEs of the run, which no output may replace.
    void takeInputs(const std::vector<std::string>& paths);
    // Writes what is left to write once every FILE was converted: the one library
    // of --library. False when it could not be written.
    bool finish();

private:
    // What the service tells of each file, printed as it comes.
    bool starting(const std::string& input, const std::string& stem) override;
    bool finished(const kelvane::service::FileResult& file) override;
    bool listed(
        const std::string& input, const kelvane::PackageListing& listing, const std::exception_ptr& failure) override;
    void passedOver(const std::string& member, const std::string& why) override;
    void refused(const std::string& member, const std::string& why) override;

    // Takes STEM's outputs for the input shown; false, told why, when one is an
    // input of the run or an output an earlier input took.
    bool claimOutputs(const std::string& shown, const std::string& stem);
    // Prints each package after prefix; false for a file that could not be opened.
    bool printListing(const std::string& path, const std::string& prefix, const kelvane::PackageListing& listing);
    kelvane::service::ConversionJob jobFor(const std::string& path) const;
    bool ended(const std::string& path, const kelvane::service::JobResult& result);
    template <typename Work>
    bool reportingFailures(const std::string& shown, Work work);
    void printFailure(const std::string& shown, const std::exception_ptr& failure);
    bool tellSymbol(const kelvane::service::FileResult& file);
    void tellWritten(const std::string& path, const kelvane::ConversionSummary& summary);
    std::vector<std::string> warningsOf(const kelvane::ConversionSummary& summary) const;

    ConsoleStreams& console_;
    ConverterChoices choices_;
    // The full paths of the file being converted and its outputs, which a failed release names.
    std::vector<std::string> currentFullPaths_;
    kelvane::ReleaseFailureReporter previousReporter_;
    // The full path of every input of the run and output taken so far, with the
    // input it belongs to; empty for an input.
    std::map<std::u16string, std::string> taken_;
    // Of the FILE being listed: its packages' lines begin with its name.
    std::string listedPath_;
    bool listNamed_ = false;
    // Holds the symbols of every FILE, for --library.
    kelvane::service::ConversionService service_;
};

}  // namespace kelvane::cli
