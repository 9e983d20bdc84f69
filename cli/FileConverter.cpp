/*
 * Drives a ConversionService over each FILE and prints on the console what became of it. The
 * service calls back through the JobObserver methods: starting claims a file's outputs and records
 * its full paths, finished tells of the CSV, its warnings and its symbol, and listed prints
 * package listings. taken_ is shared across the run, so no two FILEs, and no output and input,
 * share a path. takeInputs should come before any convert for the inputs to be guarded, and finish
 * comes after the last FILE. While the converter lives, release failures go to a reporter that
 * quotes whatever paths currentFullPaths_ holds at that moment.
 */
#include "FileConverter.h"

#include <cstdint>
#include <memory>
#include <new>

#include "KicadSymbolOutput.h"
#include "PathQuoting.h"
#include "PinoutCsvConverter.h"
#include "files/FileError.h"
#include "files/FullPath.h"
#include "files/ShellQuote.h"
#include "files/Utf16.h"
#include "packages/PackageConversion.h"

namespace kelvane::cli {

namespace {

using kelvane::service::FileResult;

const char* plural(std::int64_t count)
{
    // Gives the English plural ending: 1 gives "pin", while 0 or 2 give "pins".
    return count == 1 ? "" : "s";
}

}  // namespace

FileConverter::FileConverter(ConsoleStreams& console, ConverterChoices choices)
    : console_(console)
    , choices_(std::move(choices))
    , service_(kelvane::service::OutputsWanted{.symbolLibrary = choices_.kicad, .symbols = choices_.symbols})
{
    // The lambda captures this, and it quotes whichever paths starting or finish recorded last, so
    // a failed release names the file then being handled.
    previousReporter_ = kelvane::setReleaseFailureReporter([this](const std::u16string& text) {
        console_.printError(withPathQuoted(kelvane::toUtf8(text), currentFullPaths_));
    });
}

FileConverter::~FileConverter()
{
    // Puts the earlier reporter back so the lambda, which holds this, is never called once the
    // converter is gone.
    kelvane::setReleaseFailureReporter(std::move(previousReporter_));
}

// Runs the work; a failure that escapes it is reported for the file shown, and makes it false.
template <typename Work>
bool FileConverter::reportingFailures(const std::string& shown, Work work)
{
    try {
        work();
        return true;
    } catch (...) {
        printFailure(shown, std::current_exception());
    }
    return false;
}

void FileConverter::printFailure(const std::string& shown, const std::exception_ptr& failure)
{
    try {
        // Rethrowing lets the handlers below pick the message by the exception's type; the more
        // specific handlers come before the general std::exception one.
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        console_.printError(shown + ": Out of memory.");
    } catch (const kelvane::FileError& error) {
        // The message's full path is quoted, and any reason follows in parentheses, e.g. "a.txt:
        // MESSAGE (REASON)".
        std::string text = withPathQuoted(kelvane::toUtf8(error.message()), {kelvane::toUtf8(error.fullPath())});
        if (!error.reason().empty())
            text += " (" + kelvane::toUtf8(error.reason()) + ")";
        console_.printError(shown + ": " + text);
    } catch (const std::exception& error) {
        console_.printError(shown + ": " + error.what());
    }
}

bool FileConverter::tellSymbol(const FileResult& file)
{
    // A failure in the symbol step reaches here because finished leaves Step::Symbol failures to
    // this method, after the CSV has been told of.
    if (file.failure) {
        printFailure(kelvane::shellQuote(file.stem), file.failure);
        return false;
    }
    const SymbolReport report = symbolReport(file.stem, *file.symbol);
    console_.print(report.out);
    for (const std::string& line : report.errors)
        console_.printError(line);
    // Stays false when any package's symbol was refused, even though report.out was printed.
    return report.written;
}

void FileConverter::tellWritten(const std::string& path, const kelvane::ConversionSummary& summary)
{
    const std::string layout(kelvane::layoutName(summary.layout));
    const auto wrote = [&](const std::string& csv, std::int64_t pins, std::int64_t groups) {
        console_.print("wrote " + kelvane::shellQuote(csv) + " (" + layout + ", " + std::to_string(pins) + " pin"
            + plural(pins) + ", " + std::to_string(groups) + " group" + plural(groups) + ")\n");
    };
    // A file of several packages is written as a CSV per package, each told of on its own.
    std::size_t written = 0;
    for (const kelvane::PackageSummary& package : summary.packages)
        written += package.written ? 1 : 0;
    // With three packages of which one was written and no --package, each package gets its own
    // line plus a total. A single package, or --package choosing one, gets the one "wrote
    // STEM.csv" line.
    if (written > 1 || (written == 1 && summary.packages.size() > 1 && !choices_.package)) {
        for (const kelvane::PackageSummary& package : summary.packages) {
            if (package.written)
                wrote(path + "." + package.fileName + ".csv", package.pins, package.groups);
            else if (package.placeholdersOnly)
                console_.print("left out " + kelvane::shellQuote(package.name) + ": its column holds no ball numbers,"
                    + " only placeholders\n");
        }
        // The total is summary.pins, the file's count, not a sum over the packages written.
        console_.print("wrote " + std::to_string(written) + " packages, " + std::to_string(summary.pins) + " pin"
            + plural(summary.pins) + " in all\n");
    } else {
        wrote(path + ".csv", summary.pins, summary.groups);
    }
}

std::vector<std::string> FileConverter::warningsOf(const kelvane::ConversionSummary& summary) const
{
    std::vector<std::string> warnings = summary.warnings;
    // A --package that chose nothing is a warning, so with --check finished returns false for that
    // file.
    if (choices_.package && summary.packages.empty()) {
        warnings.push_back("the file is not laid out in package columns, so --package "
            + kelvane::shellQuoteAlways(*choices_.package) + " chose nothing: all its pins were written");
    }
    return warnings;
}

bool FileConverter::finish()
{
    const kelvane::GatheredLibrary* library = service_.gathered();
    // No --library, or a library with no symbols: there is nothing to store and the run still
    // succeeds.
    if (!library || library->empty())
        return true;
    const std::string path = kelvane::toUtf8(library->path());
    // The library's full path replaces the last FILE's paths, so a release failure while storing
    // names the library.
    currentFullPaths_.clear();
    if (const auto full = kelvane::fullPathOf(library->path()))
        currentFullPaths_.push_back(kelvane::toUtf8(*full));
    kelvane::SymbolLibraryOutcome outcome;
    // An exception from storeGathered is printed under the library's path and makes finish false.
    if (!reportingFailures(kelvane::shellQuote(path), [&] { outcome = service_.storeGathered(); }))
        return false;
    if (outcome.status != kelvane::SymbolLibraryOutcome::Status::Written) {
        console_.printError(kelvane::shellQuote(path) + ": library not written ("
            + withLeadingPathQuoted(kelvane::toUtf8(outcome.problem), {path}) + ")");
        return false;
    }
    console_.print(symbolReport(path, outcome).out);
    return true;
}

bool FileConverter::listPackages(const std::string& path, bool named)
{
    listedPath_ = path;
    listNamed_ = named;
    // The service calls listed for the file, or for each pinout member of an archive; listedPath_
    // and listNamed_ must be set before that.
    return ended(path, service_.list(jobFor(path), *this));
}

bool FileConverter::listed(
    const std::string& input, const kelvane::PackageListing& listing, const std::exception_ptr& failure)
{
    if (failure) {
        printFailure(kelvane::shellQuote(input), failure);
        return false;
    }
    // An archive's members are always named.
    const bool named = listNamed_ || input != listedPath_;
    // A named line starts with the quoted path and a tab, e.g. "a.csv<TAB>F256<TAB>256 pins".
    return printListing(input, named ? kelvane::shellQuote(input) + "\t" : std::string(), listing);
}

bool FileConverter::printListing(
    const std::string& path, const std::string& prefix, const kelvane::PackageListing& listing)
{
    const std::string shown = kelvane::shellQuote(path);
    // A refused file is told as not found, with the refusal's leading path quoted.
    if (!listing.refusal.empty()) {
        console_.printError(shown + ": " + kelvane::toUtf8(kelvane::kFileNotFound) + " ("
            + withLeadingPathQuoted(kelvane::toUtf8(listing.refusal), {path}) + ")");
        return false;
    }
    if (listing.packages.empty()) {
        console_.printError(shown + ": the file is not laid out in package columns; it is converted whole");
        // Not an error: such a file is still converted whole, so the listing counts as successful.
        return true;
    }
    std::string text;
    for (const kelvane::PackageSummary& package : listing.packages) {
        text += prefix + kelvane::shellQuote(package.name) + "\t" + std::to_string(package.pins) + " pin"
            + plural(package.pins) + "\n";
    }
    console_.print(text);
    return true;
}

bool FileConverter::convert(const std::string& path)
{
    return ended(path, service_.run(jobFor(path), *this));
}

kelvane::service::ConversionJob FileConverter::jobFor(const std::string& path) const
{
    return {.input = path, .package = choices_.package, .sheet = choices_.sheet, .outputFolder = choices_.outputFolder};
}

// What is left to tell once a job has ended: a failure of the file or archive
// itself, or an archive without a pinout.
bool FileConverter::ended(const std::string& path, const kelvane::service::JobResult& result)
{
    // Both messages may be printed for the same job; only result.succeeded decides the return
    // value.
    if (result.failure)
        printFailure(kelvane::shellQuote(path), result.failure);
    if (result.noPinoutFile)
        console_.printError(kelvane::shellQuote(path) + ": no pinout file in the archive");
    return result.succeeded;
}

void FileConverter::passedOver(const std::string& member, const std::string& why)
{
    console_.printError(kelvane::shellQuote(member) + ": " + why);
}

void FileConverter::refused(const std::string& member, const std::string& why)
{
    console_.printError(kelvane::shellQuote(member) + ": " + why);
}

void FileConverter::takeInputs(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        // A path whose full path cannot be found is not recorded; the empty value marks an input
        // rather than an output.
        if (const auto full = kelvane::fullPathOf(kelvane::fromUtf8(path)))
            taken_.emplace(*full, std::string());
    }
    if (const kelvane::GatheredLibrary* library = service_.gathered()) {
        // The library is recorded under its own name, so a clashing output is reported as "also
        // that of" the library.
        if (const auto full = kelvane::fullPathOf(library->path()))
            taken_.emplace(*full, kelvane::toUtf8(library->path()));
    }
}

bool FileConverter::claimOutputs(const std::string& shown, const std::string& stem)
{
    std::vector<std::string> outputs{stem + ".csv"};
    // With --library the symbols go into the gathered library, so no per-file .kicad_sym is
    // claimed.
    if (choices_.kicad && !service_.gathered())
        outputs.push_back(stem + ".kicad_sym");
    std::vector<std::u16string> claimed;
    for (const std::string& output : outputs) {
        const auto full = kelvane::fullPathOf(kelvane::fromUtf8(output));
        // An output whose full path cannot be found is not checked for clashes.
        if (!full)
            continue;
        const auto earlier = taken_.find(*full);
        if (earlier != taken_.end()) {
            console_.printError(kelvane::shellQuote(shown) + ": refused: its output " + kelvane::shellQuote(output)
                + (earlier->second.empty() ? " is an input of this run"
                                           : " is also that of " + kelvane::shellQuote(earlier->second)));
            // Nothing has been added to taken_ yet, so a refused file claims none of its outputs.
            return false;
        }
        claimed.push_back(*full);
    }
    // emplace keeps an existing entry; the check above ensures there is none.
    for (const std::u16string& full : claimed)
        taken_.emplace(full, shown);
    return true;
}

bool FileConverter::starting(const std::string& input, const std::string& stem)
{
    if (!claimOutputs(input, stem))
        return false;
    currentFullPaths_.clear();
    // The outputs' first: the input's full path is the start of theirs.
    for (const std::string& file : {stem + ".kicad_sym", stem + ".csv", input}) {
        if (const auto full = kelvane::fullPathOf(kelvane::fromUtf8(file)))
            currentFullPaths_.push_back(kelvane::toUtf8(*full));
    }
    return true;
}

bool FileConverter::finished(const FileResult& file)
{
    const std::string shown = kelvane::shellQuote(file.input);
    // Failures before the symbol step end the file; a symbol failure is left to tellSymbol.
    if (file.failure && file.failedAt != FileResult::Step::Symbol) {
        printFailure(shown, file.failure);
        return false;
    }
    if (!file.conversion.written()) {
        std::string line = shown + ": " + kelvane::toUtf8(kelvane::kFileNotFound);
        if (!file.conversion.refusal.empty()) {
            line += " ("
                + withLeadingPathQuoted(kelvane::toUtf8(file.conversion.refusal), {file.input + ".csv", file.input})
                + ")";
        }
        console_.printError(line);
        return false;
    }
    const kelvane::ConversionSummary& summary = file.conversion.summary;
    tellWritten(file.stem, summary);
    const std::vector<std::string> warnings = warningsOf(summary);
    for (const std::string& warning : warnings)
        console_.printError(shown + ": warning: " + warning);
    // tellSymbol runs only under --kicad; without it the symbol counts as written.
    const bool symbolWritten = !choices_.kicad || tellSymbol(file);
    // Warnings fail a file only under --check: two warnings without --check still return true when
    // the symbol was written.
    return (warnings.empty() || !choices_.check) && symbolWritten;
}

}  // namespace kelvane::cli
