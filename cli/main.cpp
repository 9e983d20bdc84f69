#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ConsoleMessageSink.h"
#include "KicadSymbolOutput.h"
#include "PathQuoting.h"
#include "PinoutCsvConverter.h"
#include "Version.h"
#include "files/FileError.h"
#include "files/FullPath.h"
#include "files/ReleaseFailureReporter.h"
#include "files/ReplacedFiles.h"
#include "files/SystemReason.h"
#include "files/ShellQuote.h"
#include "files/Utf16.h"

namespace {

constexpr const char* kProgram = "kelvane-convert";

// The first failure to print to standard output; 0 while all went well.
int outputError = 0;

void print(const std::string& text)
{
    if (std::fputs(text.c_str(), stdout) == EOF && outputError == 0)
        outputError = errno;
}

void printError(const std::string& text)
{
    std::fputs((std::string(kProgram) + ": " + text + "\n").c_str(), stderr);
}

void printUsage()
{
    print(std::string("Usage: ") + kProgram + " [OPTION]... FILE...\n"
        "Convert pinout files into CSV pin lists for schematic symbols.\n"
        "Each FILE is written beside itself as FILE.csv, replacing any file of that name.\n"
        "The layout of each FILE is recognised from its first lines: tab-separated,\n"
        "tab-separated under a title row, space-aligned columns, comma-separated, or\n"
        "aligned to tab stops under a title block.\n"
        "A FILE whose footer states another pin total than was converted, or that does\n"
        "not look like a pinout file, is warned about.\n"
        "\n"
        "      --check    treat a FILE that is warned about as a failure\n"
        "      --kicad    also write FILE.kicad_sym, a KiCad symbol library holding one\n"
        "                 symbol with a unit for each pin group of the CSV\n"
        "  -h, --help     show this help and exit\n"
        "  -V, --version  show the version and exit\n"
        "\n"
        "Exit status:\n"
        "  0  every FILE was converted\n"
        "  1  a FILE was not converted (or, with --check, a FILE was warned about),\n"
        "     or printing to standard output failed\n"
        "  2  usage error\n");
}

int usageError(const std::string& problem)
{
    printError(problem);
    std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
    return 2;
}

const char* plural(std::int64_t count) { return count == 1 ? "" : "s"; }

// The full paths of the file being converted and its outputs, which a failed release names.
std::vector<std::string> currentFullPaths;

// Runs the work; a failure that escapes it is reported for the file shown, and makes it false.
template <typename Work>
bool reportingFailures(const std::string& shown, Work work)
{
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        printError(shown + ": Out of memory.");
    } catch (const kelvane::FileError& error) {
        std::string text = withPathQuoted(kelvane::toUtf8(error.message()), {kelvane::toUtf8(error.fullPath())});
        if (!error.reason().empty())
            text += " (" + kelvane::toUtf8(error.reason()) + ")";
        printError(shown + ": " + text);
    } catch (const std::exception& error) {
        printError(shown + ": " + error.what());
    }
    return false;
}

bool writeSymbol(const std::string& path, const kelvane::ConversionSummary& summary,
    const kelvane::SymbolPinCollector& pins)
{
    kelvane::SymbolLibraryOutcome outcome;
    if (!reportingFailures(kelvane::shellQuote(path), [&] {
            outcome = kelvane::writeSymbolLibrary(kelvane::fromUtf8(path), summary, pins);
        }))
        return false;
    const SymbolReport report = symbolReport(path, outcome);
    print(report.out);
    for (const std::string& line : report.errors)
        printError(line);
    return report.written;
}

bool convertOne(const std::string& path, bool check, bool kicad)
{
    const std::string shown = kelvane::shellQuote(path);
    currentFullPaths.clear();
    // The outputs' first: the input's full path is the start of theirs.
    for (const std::string& file : {path + ".kicad_sym", path + ".csv", path}) {
        if (const auto full = kelvane::fullPathOf(kelvane::fromUtf8(file)))
            currentFullPaths.push_back(kelvane::toUtf8(*full));
    }

    ConsoleMessageSink sink(kProgram, path);
    kelvane::ConversionSummary summary;
    kelvane::SymbolPinCollector symbolPins;
    if (!reportingFailures(shown, [&] {
            kelvane::PinoutCsvConverter().Convert(
                kelvane::fromUtf8(path), sink, summary, kicad ? &symbolPins : nullptr);
        }))
        return false;
    if (!sink.succeeded())
        return false;

    const std::string layout(kelvane::layoutName(summary.layout));
    print("wrote " + kelvane::shellQuote(path + ".csv") + " (" + layout + ", " + std::to_string(summary.pins) + " pin"
        + plural(summary.pins) + ", " + std::to_string(summary.groups) + " group" + plural(summary.groups) + ")\n");
    for (const std::string& warning : summary.warnings)
        printError(shown + ": warning: " + warning);
    const bool trusted = summary.warnings.empty();
    const bool symbolWritten = !kicad || writeSymbol(path, summary, symbolPins);
    return (trusted || !check) && symbolWritten;
}

// Whether all that was printed reached standard output is known only once it is
// flushed and closed. A reader that went away (a pipe into head) needs no message.
int finish(int status)
{
    if (std::fflush(stdout) != 0 && outputError == 0)
        outputError = errno;
    if (std::fclose(stdout) != 0 && outputError == 0)
        outputError = errno;
    if (outputError == 0)
        return status;
    if (outputError != EPIPE)
        printError("write error: " + kelvane::toUtf8(kelvane::systemReason(outputError)));
    return status == 0 ? 1 : status;
}

int run(int argc, char** argv)
{
    std::vector<std::string> files;
    bool check = false;
    bool kicad = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--kicad") {
            kicad = true;
        } else if (arg == "-h" || arg == "--help") {
            printUsage();
            return 0;
        } else if (arg == "-V" || arg == "--version") {
            print(std::string(kProgram) + " " + kelvane::kVersion + "\nCopyright (c) 2026 The Kelvane developers\n\n"
                "MIT License, with NO WARRANTY; see the LICENSE or copyright file that comes with it.\n");
            return 0;
        } else {
            return usageError("unrecognized option " + kelvane::shellQuoteAlways(arg));
        }
    }
    if (files.empty())
        return usageError("no pinout FILE given");

    bool allConverted = true;
    for (const auto& file : files)
        allConverted = convertOne(file, check, kicad) && allConverted;
    return allConverted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // A file-size limit then fails the write like a full disk instead of killing us,
    // and a reader that stops early (a pipe into head) doesn't stop the conversions.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    // Ctrl+C or a kill ends the program without leaving a half-written output.
    kelvane::removeReplacementsOnSignals();
    // Each line goes out as it is printed, in order with the messages on standard error.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    kelvane::setReleaseFailureReporter([](const std::u16string& text) {
        printError(withPathQuoted(kelvane::toUtf8(text), currentFullPaths));
    });
    return finish(run(argc, argv));
}
