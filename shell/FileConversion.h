#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "ConversionJob.h"
#include "ConversionOutcome.h"
#include "kicad/SymbolLibraryFile.h"
#include "packages/PackageConversion.h"

namespace kelvane::shell {

// What the dialog asks of one conversion.
struct OutputChoice {
    bool symbolLibrary = false;
    // The one package to write alone; nothing writes every package.
    std::optional<std::string> package;
    // The one sheet to read of a workbook; the dialog offers no choice of it,
    // so nothing: the sheet that holds the pins, as the command line takes it
    // without --sheet.
    std::optional<std::string> sheet;
};

// How the conversion of one file went: the CSVs, and the library when asked for.
struct FileConversion {
    std::u16string input;
    kelvane::ConversionOutcome conversion;
    std::optional<kelvane::SymbolLibraryOutcome> symbol;
    // A failure part way through, as the user is shown it; empty when none.
    QString failure;
};

// The packages of a file that lists several, as the command line lists them;
// none for a file of one. Raises FileError for a file that can't be read, a
// spreadsheet that can't be read, or an archive.
std::vector<kelvane::PackageSummary> packagesOf(const std::u16string& inputPath);

// The job of converting the file, or archive, with the choices made.
kelvane::service::ConversionJob conversionJob(const std::u16string& inputPath, const OutputChoice& choice);

// Converts the file as the command-line converter does with the same choices,
// showing nothing: what happened is in the returned value. A failure part way
// leaves it, a spreadsheet that can't be read as a FileError.
FileConversion convertFile(const std::u16string& inputPath, const OutputChoice& choice);

}  // namespace kelvane::shell
