#include "PinoutCsvConverter.h"

#include "csv/CsvRowWriter.h"
#include "files/FileError.h"
#include "files/OpenRefusal.h"
#include "layouts/LineLookahead.h"
#include "grouping/PinGrouper.h"
#include "layouts/PinoutFooter.h"
#include "layouts/PinLikeness.h"
#include "layouts/PinoutHeader.h"
#include "layouts/PinoutText.h"
#include "layouts/TabRowParser.h"
#include "files/TextLineReader.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

constexpr std::u16string_view kHeader = u"Pin Group,Number,Name,Type,Swap,Seq.\r\n";

// The footer stands right after the rows, perhaps behind a few padding lines.
constexpr int kFooterSearchLines = 4;

// The pins are all written by now: a footer that can't be read states nothing
// rather than failing the conversion.
std::optional<std::int64_t> findStatedPinTotal(LineLookahead& lines, std::string_view& line)
{
    auto total = statedPinTotal(line);
    try {
        for (int looked = 0; !total && looked < kFooterSearchLines && isFillerLine(line); ++looked) {
            if (!lines.next(line))
                break;
            total = statedPinTotal(line);
        }
    } catch (const FileError&) {
        return std::nullopt;
    }
    return total;
}

}  // namespace

void PinoutCsvConverter::Convert(const std::u16string& inputPath, UserMessageSink& sink)
{
    run(inputPath, sink, nullptr, nullptr);
}

void PinoutCsvConverter::Convert(const std::u16string& inputPath, UserMessageSink& sink, ConversionSummary& summary,
    ConvertedPinObserver* pins)
{
    summary = ConversionSummary{};
    run(inputPath, sink, &summary, pins);
}

void PinoutCsvConverter::run(const std::u16string& inputPath, UserMessageSink& sink, ConversionSummary* summary,
    ConvertedPinObserver* pins)
{
    TextLineReader reader;
    if (!reader.Open(inputPath)) {
        sink.ShowWithReason(kFileNotFound, kMessageCaption, MessageStyle::Error,
            refusalReason(inputPath, reader.refusal()));
        return;
    }
    TextLineWriter writer;
    const std::u16string csvPath = inputPath + u".csv";
    if (!writer.Create(csvPath)) {
        sink.ShowWithReason(kFileNotFound, kMessageCaption, MessageStyle::Error,
            refusalReason(csvPath, writer.refusal()));
        reader.Close();
        return;
    }

    LineLookahead lines(reader);
    const LayoutDetection detection = detectLayout(lines);
    ConversionSummary facts;
    facts.layout = detection.layout;

    // The lines above the first pin row hold the device line, if the file has one.
    const std::size_t headerLines = detection.layout == PinoutLayout::Tab ? 2 : detection.titleLine;
    for (std::size_t index = 0; index < headerLines && facts.devicePackage.empty(); ++index) {
        if (const std::string* header = lines.peek(index))
            facts.devicePackage = fromLatin1(statedDevicePackage(*header));
    }

    std::string_view line;
    TabRowParser tabRows;
    std::unique_ptr<PinoutRowParser> titledRows;
    PinoutRowParser* rows = &tabRows;
    if (detection.layout == PinoutLayout::Tab) {
        lines.next(line);
        lines.next(line);
        writer.Write(kHeader);
        lines.next(line);
    } else {
        for (std::size_t index = 0; index <= detection.titleLine; ++index)
            lines.next(line);
        titledRows = makeTitledRowParser(detection);
        rows = titledRows.get();
        writer.Write(kHeader);
        while (lines.next(line) && isFillerLine(line)) {
        }
    }

    PinGrouper grouper;
    CsvRowWriter csvRows(writer);
    for (;; lines.next(line)) {
        if (rows->passesOver(line) && !lines.atEnd())
            continue;
        if (rows->endsRows(line))
            break;
        const PinRow pinRow = rows->parse(line);
        const auto pin = grouper.place(pinRow.groupKey, pinRow.name);
        csvRows.write(pin.group, pinRow.number, pin.name, pin.sequence);
        if (pins)
            pins->pin(ConvertedPin{pin.group, pinRow.groupKey, pinRow.number, pin.name, pin.sequence});
        if (facts.pins < ConversionSummary::kRowsLookedAt && looksLikePin(pinRow.number, pin.name))
            ++facts.pinLikeRows;
        ++facts.pins;
    }
    facts.groups = grouper.groupCount();
    if (summary) {
        facts.statedPins = findStatedPinTotal(lines, line);
        *summary = facts;
    }

    reader.Close();
    writer.Close();
    sink.Show(kSuccessfullyGenerated, kMessageCaption, MessageStyle::Plain);
}

}  // namespace kelvane
