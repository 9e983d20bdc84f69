#pragma once

#include <string>
#include <vector>

#include "ConsoleStreams.h"
#include "files/ReleaseFailureReporter.h"

namespace kelvane {
struct ConversionSummary;
class SymbolPinCollector;
}  // namespace kelvane

// Converts the FILEs given one after another, telling on the console what became
// of each. While it lives, a failure to close a file on release is printed too.
class FileConverter {
public:
    FileConverter(ConsoleStreams& console, bool check, bool kicad);
    ~FileConverter();
    FileConverter(const FileConverter&) = delete;
    FileConverter& operator=(const FileConverter&) = delete;

    // False when the file was not converted, its symbol not written, or, with
    // check, the conversion was warned about.
    bool convert(const std::string& path);

private:
    template <typename Work>
    bool reportingFailures(const std::string& shown, Work work);
    bool writeSymbol(
        const std::string& path, const kelvane::ConversionSummary& summary, const kelvane::SymbolPinCollector& pins);

    ConsoleStreams& console_;
    bool check_;
    bool kicad_;
    // The full paths of the file being converted and its outputs, which a failed release names.
    std::vector<std::string> currentFullPaths_;
    kelvane::ReleaseFailureReporter previousReporter_;
};
