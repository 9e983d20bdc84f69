#include "FileConversion.h"

#include "PinoutCsvConverter.h"
#include "files/FileError.h"
#include "files/FullPath.h"
#include "files/Utf16.h"
#include "kicad/SymbolLibraryOutput.h"
#include "spreadsheets/SpreadsheetError.h"
#include "spreadsheets/SpreadsheetText.h"

namespace {

// The boxes are made from the returned outcome, not from the messages.
class SilentSink : public kelvane::UserMessageSink {
public:
    void Show(const std::u16string&, const std::u16string&, kelvane::MessageStyle) override {}
};

}  // namespace

std::unique_ptr<kelvane::sheets::SpreadsheetText> spreadsheetTextOf(const std::u16string& inputPath)
{
    try {
        return kelvane::sheets::spreadsheetTextOf(kelvane::toUtf8(inputPath), std::nullopt);
    } catch (const kelvane::sheets::SpreadsheetError& error) {
        // Told as a file that can't be read, with what is wrong with it.
        throw kelvane::FileError(kelvane::FileError::GenericFailure, kelvane::fullPathOf(inputPath).value_or(inputPath),
            kelvane::fromUtf8(error.what()));
    }
}

FileConversion convertFile(const std::u16string& inputPath, const OutputChoice& choice)
{
    const auto sheets = spreadsheetTextOf(inputPath);
    return convertFileAs(inputPath, sheets ? &sheets->text() : nullptr, inputPath, choice);
}

FileConversion convertFileAs(const std::u16string& inputPath, const kelvane::SubstituteText* text,
    const std::u16string& stem, const OutputChoice& choice)
{
    FileConversion done;
    done.input = inputPath;
    SilentSink sink;
    kelvane::SymbolLibraryOutput library;
    kelvane::ConvertOptions options;
    options.text = text;
    options.package = choice.package;
    options.outputStem = stem == inputPath ? std::u16string() : stem;
    if (choice.symbolLibrary)
        options.packagePins = library.packagePins();
    kelvane::ConversionSummary summary;
    done.conversion = kelvane::PinoutCsvConverter().Convert(
        inputPath, sink, summary, choice.symbolLibrary ? library.pins() : nullptr, options);
    if (choice.symbolLibrary && done.conversion.written())
        done.symbol = library.write(stem, done.conversion.summary);
    return done;
}
