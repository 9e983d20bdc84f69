#include "PinoutCsvConverter.h"

#include "csv/CsvRowWriter.h"
#include "files/FileError.h"
#include "files/OpenRefusal.h"
#include "files/TextLineReader.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"
#include "grouping/PinGrouper.h"
#include "layouts/LineLookahead.h"
#include "layouts/PinLikeness.h"
#include "layouts/PinoutFooter.h"
#include "layouts/PinoutHeader.h"
#include "layouts/PinoutText.h"
#include "layouts/PlacedLines.h"
#include "layouts/TabRowParser.h"
#include "layouts/TabStopRowParser.h"
#include "layouts/TitledRowParser.h"

namespace kelvane {
namespace {

constexpr std::u16string_view kHeader = u"Pin Group,Number,Name,Type,Swap,Seq.\r\n";

// The footer stands right after the rows, perhaps behind a few padding lines.
constexpr int kFooterSearchLines = 4;

// The pins are all written by now: a footer that can't be read states nothing
// rather than failing the conversion.
std::optional<std::int64_t> findStatedPinTotal(LineLookahead& lines, PaddedView& line)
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

// Converts the rows from line on, up to the line that ends them, which is left in
// line. Made for each layout's parser, so that nothing per line is a virtual call,
// and put into each copy of the loop below.
template <class Rows>
[[gnu::always_inline]] inline void convertRowsInPlace(Rows& rows, LineLookahead& lines, PaddedView& line,
    TextLineWriter& writer, ConvertedPinObserver* pins, ConversionSummary& facts)
{
    PinGrouper grouper;
    CsvRowWriter csvRows(writer);
    std::int64_t pinCount = 0;
    std::int64_t pinLikeRows = 0;
    PlacedLines placed(lines);
    // False for the line that ends the rows. Whether the lines are at their end
    // is asked only of a line passed over, which the plain tab layout never is.
    const auto convert = [&](PaddedView text) __attribute__((always_inline)) {
        if (rows.passesOver(text) && !placed.atEnd()) [[unlikely]]
            return true;
        if (rows.endsRows(text)) [[unlikely]]
            return false;
        PinRow row = rows.parse(text);
        const std::int64_t sequence = grouper.place(row.groupKey, row.name);
        if (pinCount < ConversionSummary::kRowsLookedAt && looksLikePin(row.number, row.name)) [[unlikely]]
            ++pinLikeRows;
        ++pinCount;
        csvRows.write(grouper.group(), row.number, row.name, sequence);
        if (pins) [[unlikely]]
            pins->pin(ConvertedPin{grouper.group(), row.groupKey, row.number, row.name, sequence});
        return true;
    };
    // One call of convert: each is a copy of every step of a row. A row that
    // fails leaves the place with the loop, which is all right: the reader is
    // then only closed.
    PaddedView text = line;
    while (convert(text))
        placed.next(text);
    placed.giveBack();
    line = text;
    facts.pins = pinCount;
    facts.pinLikeRows = pinLikeRows;
    facts.groups = grouper.groupCount();
}

// The loop, kept a function of its own, since the compiler stops inlining in a
// function grown too large, and the steps of a line are to be inlined into it.
template <class Rows>
[[gnu::noinline]] void convertRowsBaseline(Rows& rows, LineLookahead& lines, PaddedView& line,
    TextLineWriter& writer, ConvertedPinObserver* pins, ConversionSummary& facts)
{
    convertRowsInPlace(rows, lines, line, writer, pins, facts);
}

#ifdef KELVANE_AVX2_COPY
// The same loop built for processors with AVX2, whose three-operand and bit
// instructions take fewer steps per line.
template <class Rows>
[[gnu::noinline, gnu::target("arch=x86-64-v3")]] void convertRowsAvx2(Rows& rows, LineLookahead& lines,
    PaddedView& line, TextLineWriter& writer, ConvertedPinObserver* pins, ConversionSummary& facts)
{
    convertRowsInPlace(rows, lines, line, writer, pins, facts);
}
#endif

// Chosen here rather than with target_clones: built that way by GCC 12 at -O3,
// a failure raised inside the loop ended the program instead of reaching the caller.
template <class Rows>
void convertRows(Rows& rows, LineLookahead& lines, PaddedView& line, TextLineWriter& writer,
    ConvertedPinObserver* pins, ConversionSummary& facts)
{
#ifdef KELVANE_AVX2_COPY
    static const bool avx2 = __builtin_cpu_supports("x86-64-v3");
    if (avx2) {
        convertRowsAvx2(rows, lines, line, writer, pins, facts);
        return;
    }
#endif
    convertRowsBaseline(rows, lines, line, writer, pins, facts);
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
    writer.writeOutInBackground();

    LineLookahead lines(reader);
    const LayoutDetection detection = detectLayout(lines);
    ConversionSummary facts;
    facts.layout = detection.layout;

    // The lines above the first pin row hold the device line, if the file has one.
    const std::size_t headerLines = detection.layout == PinoutLayout::Tab ? 2 : detection.titleLine;
    for (std::size_t index = 0; index < headerLines && facts.devicePackage.empty(); ++index) {
        if (const auto header = lines.peek(index))
            facts.devicePackage = fromLatin1(statedDevicePackage(*header));
    }

    PaddedView line;
    if (detection.layout == PinoutLayout::Tab) {
        lines.next(line);
        lines.next(line);
        writer.Write(kHeader);
        lines.next(line);
        TabRowParser rows;
        convertRows(rows, lines, line, writer, pins, facts);
    } else {
        for (std::size_t index = 0; index <= detection.titleLine; ++index)
            lines.next(line);
        writer.Write(kHeader);
        while (lines.next(line) && isFillerLine(line)) {
        }
        if (detection.layout == PinoutLayout::TabStop) {
            TabStopRowParser rows;
            convertRows(rows, lines, line, writer, pins, facts);
        } else {
            TitledRowParser rows(*detection.title);
            convertRows(rows, lines, line, writer, pins, facts);
        }
    }
    if (summary)
        facts.statedPins = findStatedPinTotal(lines, line);

    reader.Close();
    // A failed write-out may come to light only here.
    writer.Close();
    if (summary)
        *summary = std::move(facts);
    sink.Show(kSuccessfullyGenerated, kMessageCaption, MessageStyle::Plain);
}

}  // namespace kelvane
