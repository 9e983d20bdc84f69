#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "ConversionOutcome.h"
#include "files/SubstituteText.h"
#include "kicad/SymbolLibraryFile.h"

// What the dialog asks of one conversion.
struct OutputChoice {
    bool symbolLibrary = false;
    // The one package to write alone; nothing writes every package.
    std::optional<std::string> package;
};

// How the conversion of one file went: the CSVs, and the library when asked for.
struct FileConversion {
    std::u16string input;
    kelvane::ConversionOutcome conversion;
    std::optional<kelvane::SymbolLibraryOutcome> symbol;
    // A failure part way through, as the user is shown it; empty when none.
    QString failure;
};

namespace kelvane::sheets {
class SpreadsheetText;
}

// The sheets of a spreadsheet as text for the core to read; nothing for a text
// file. Raises FileError for a spreadsheet that can't be read.
std::unique_ptr<kelvane::sheets::SpreadsheetText> spreadsheetTextOf(const std::u16string& inputPath);

// Converts the file as the command-line converter does with the same choices,
// showing nothing: what happened is in the returned value. A failure part way
// leaves it, as it leaves the conversion.
FileConversion convertFile(const std::u16string& inputPath, const OutputChoice& choice);
// The same, read from text instead (when given), its outputs STEM.csv and the rest.
FileConversion convertFileAs(const std::u16string& inputPath, const kelvane::SubstituteText* text,
    const std::u16string& stem, const OutputChoice& choice);
