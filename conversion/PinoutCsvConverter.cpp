#include "PinoutCsvConverter.h"

#include "RowConversion.h"
#include "files/FileError.h"
#include "files/OpenRefusal.h"
#include "files/TextLineReader.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"
#include "layouts/KnownLayouts.h"

namespace kelvane {

ConversionOutcome PinoutCsvConverter::Convert(const std::u16string& inputPath, UserMessageSink& sink,
    ConvertedPinObserver* pins)
{
    return run(inputPath, sink, nullptr, pins);
}

ConversionOutcome PinoutCsvConverter::Convert(const std::u16string& inputPath, UserMessageSink& sink,
    ConversionSummary& summary, ConvertedPinObserver* pins)
{
    summary = ConversionSummary{};
    return run(inputPath, sink, &summary, pins);
}

ConversionOutcome PinoutCsvConverter::run(const std::u16string& inputPath, UserMessageSink& sink,
    ConversionSummary* summary, ConvertedPinObserver* pins)
{
    TextLineReader reader;
    if (!reader.Open(inputPath)) {
        const std::u16string reason = refusalReason(inputPath, reader.refusal());
        sink.ShowWithReason(kFileNotFound, kMessageCaption, MessageStyle::Error, reason);
        return ConversionOutcome::refused(reason);
    }
    TextLineWriter writer;
    const std::u16string csvPath = inputPath + u".csv";
    if (!writer.Create(csvPath, reader.identity())) {
        const std::u16string reason = refusalReason(csvPath, writer.refusal());
        sink.ShowWithReason(kFileNotFound, kMessageCaption, MessageStyle::Error, reason);
        reader.Close();
        return ConversionOutcome::refused(reason);
    }
    writer.writeOutInBackground();

    ConversionSummary facts = convertLines<KnownLayouts>(reader, writer, pins);
    // A CSV of a file that moved under the reader may hold a torn row: none is written.
    if (reader.changedSinceOpen())
        throw FileError(FileError::GenericFailure, reader.fullPath(), u"changed while it was read");
    facts.damage = reader.damage();
    facts.input = reader.identity();
    facts.warnings = warningsAbout(facts);

    reader.Close();
    // A failed write-out may come to light only here; the CSV takes its place only here.
    writer.Close();
    std::u16string warnings;
    for (const std::string& warning : facts.warnings) {
        if (!warnings.empty())
            warnings += u'\n';
        warnings += fromLatin1(warning);
    }
    ConversionOutcome outcome = ConversionOutcome::converted(std::move(facts), writer.fullPath());
    if (summary)
        *summary = outcome.summary;
    if (warnings.empty())
        sink.Show(kSuccessfullyGenerated, kMessageCaption, MessageStyle::Plain);
    else
        sink.ShowWithReason(kSuccessfullyGenerated, kMessageCaption, MessageStyle::Plain, warnings);
    return outcome;
}

}  // namespace kelvane
