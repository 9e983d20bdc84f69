#include "FileConversion.h"

#include "PinoutCsvConverter.h"
#include "kicad/SymbolLibraryOutput.h"

namespace {

// The boxes are made from the returned outcome, not from the messages.
class SilentSink : public kelvane::UserMessageSink {
public:
    void Show(const std::u16string&, const std::u16string&, kelvane::MessageStyle) override {}
};

}  // namespace

FileConversion convertFile(const std::u16string& inputPath, const OutputChoice& choice)
{
    FileConversion done;
    done.input = inputPath;
    SilentSink sink;
    kelvane::SymbolLibraryOutput library;
    kelvane::ConvertOptions options;
    options.package = choice.package;
    if (choice.symbolLibrary)
        options.packagePins = library.packagePins();
    kelvane::ConversionSummary summary;
    done.conversion = kelvane::PinoutCsvConverter().Convert(
        inputPath, sink, summary, choice.symbolLibrary ? library.pins() : nullptr, options);
    if (choice.symbolLibrary && done.conversion.written())
        done.symbol = library.write(inputPath, done.conversion.summary);
    return done;
}
