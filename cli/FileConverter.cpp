#include "FileConverter.h"

#include "packages/PackageFileName.h"

#include <cstdint>
#include <new>

#include "ConsoleMessageSink.h"
#include "KicadSymbolOutput.h"
#include "PathQuoting.h"
#include "PinoutCsvConverter.h"
#include "files/FileError.h"
#include "files/FullPath.h"
#include "files/ShellQuote.h"
#include "files/Utf16.h"
#include "kicad/SymbolLibraryFile.h"
#include "kicad/SymbolPinCollector.h"

namespace {

const char* plural(std::int64_t count)
{
    return count == 1 ? "" : "s";
}

}  // namespace

FileConverter::FileConverter(ConsoleStreams& console, bool check, bool kicad)
    : console_(console)
    , check_(check)
    , kicad_(kicad)
{
    previousReporter_ = kelvane::setReleaseFailureReporter([this](const std::u16string& text) {
        console_.printError(withPathQuoted(kelvane::toUtf8(text), currentFullPaths_));
    });
}

FileConverter::~FileConverter()
{
    kelvane::setReleaseFailureReporter(std::move(previousReporter_));
}

// Runs the work; a failure that escapes it is reported for the file shown, and makes it false.
template <typename Work>
bool FileConverter::reportingFailures(const std::string& shown, Work work)
{
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        console_.printError(shown + ": Out of memory.");
    } catch (const kelvane::FileError& error) {
        std::string text = withPathQuoted(kelvane::toUtf8(error.message()), {kelvane::toUtf8(error.fullPath())});
        if (!error.reason().empty())
            text += " (" + kelvane::toUtf8(error.reason()) + ")";
        console_.printError(shown + ": " + text);
    } catch (const std::exception& error) {
        console_.printError(shown + ": " + error.what());
    }
    return false;
}

bool FileConverter::writeSymbol(
    const std::string& path, const kelvane::ConversionSummary& summary, const kelvane::SymbolPinCollector& pins)
{
    kelvane::SymbolLibraryOutcome outcome;
    if (!reportingFailures(kelvane::shellQuote(path),
            [&] { outcome = kelvane::writeSymbolLibrary(kelvane::fromUtf8(path), summary, pins); }))
        return false;
    const SymbolReport report = symbolReport(path, outcome);
    console_.print(report.out);
    for (const std::string& line : report.errors)
        console_.printError(line);
    return report.written;
}

bool FileConverter::convert(const std::string& path)
{
    const std::string shown = kelvane::shellQuote(path);
    currentFullPaths_.clear();
    // The outputs' first: the input's full path is the start of theirs.
    for (const std::string& file : {path + ".kicad_sym", path + ".csv", path}) {
        if (const auto full = kelvane::fullPathOf(kelvane::fromUtf8(file)))
            currentFullPaths_.push_back(kelvane::toUtf8(*full));
    }

    ConsoleMessageSink sink(console_, path);
    kelvane::SymbolPinCollector symbolPins;
    kelvane::ConversionOutcome outcome;
    if (!reportingFailures(shown, [&] {
            outcome =
                kelvane::PinoutCsvConverter().Convert(kelvane::fromUtf8(path), sink, kicad_ ? &symbolPins : nullptr);
        }))
        return false;
    if (!outcome.written())
        return false;

    const kelvane::ConversionSummary& summary = outcome.summary;
    const std::string layout(kelvane::layoutName(summary.layout));
    const auto wrote = [&](const std::string& csv, std::int64_t pins, std::int64_t groups) {
        console_.print("wrote " + kelvane::shellQuote(csv) + " (" + layout + ", " + std::to_string(pins) + " pin"
            + plural(pins) + ", " + std::to_string(groups) + " group" + plural(groups) + ")\n");
    };
    // A file of several packages is written as a CSV per package, each told of on its own.
    if (summary.packages.size() > 1) {
        for (const kelvane::PackageSummary& package : summary.packages) {
            if (package.written)
                wrote(path + "." + kelvane::packageFileName(package.name) + ".csv", package.pins, package.groups);
        }
    } else {
        wrote(path + ".csv", summary.pins, summary.groups);
    }
    for (const std::string& warning : summary.warnings)
        console_.printError(shown + ": warning: " + warning);
    const bool trusted = outcome.status == kelvane::ConversionOutcome::Status::Converted;
    const bool symbolWritten = !kicad_ || writeSymbol(path, summary, symbolPins);
    return (trusted || !check_) && symbolWritten;
}
