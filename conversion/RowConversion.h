#pragma once

// The row loop, one copy for each layout's rows, and the conversion of a file's
// lines in the layouts of a list; built into the converter with the known layouts.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "ConversionSummary.h"
#include "ConvertedPinObserver.h"
#include "csv/CsvRowWriter.h"
#include "files/FileError.h"
#include "files/TextLineReader.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"
#include "grouping/PinGrouper.h"
#include "layouts/LineLookahead.h"
#include "layouts/PinLikeness.h"
#include "layouts/PinoutFooter.h"
#include "layouts/PinoutHeader.h"
#include "layouts/PinoutText.h"
#include "layouts/PinRow.h"
#include "layouts/PlacedLines.h"
#include "packages/PackageConversion.h"

namespace kelvane {

// The footer stands right after the rows, perhaps behind a few padding lines.
inline constexpr int kFooterSearchLines = 4;

// The pins are all written by now: a footer that can't be read states nothing
// rather than failing the conversion. It stands right after the rows, perhaps
// behind a few padding lines; where the rows stopped short of it at a stray or
// empty line, it is looked for in the rest of the file.
inline void findStatedPinTotal(LineLookahead& lines, PaddedView& line, ConversionSummary& facts)
{
    std::uint64_t lineNumber = facts.stopLine;
    try {
        auto total = statedPinTotal(line);
        for (int looked = 0; !total && looked < kFooterSearchLines && isFillerLine(line); ++looked) {
            if (!lines.next(line))
                break;
            ++lineNumber;
            total = statedPinTotal(line);
        }
        facts.statedPins = total;
        if (total || lines.atEnd())
            return;
        while (lines.next(line) || !lines.atEnd()) {
            ++lineNumber;
            if ((facts.statedPins = statedPinTotal(line))) {
                facts.distantFooterLine = lineNumber;
                return;
            }
        }
    } catch (const FileError&) {
    }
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
    std::int64_t passedOver = 0;
    PlacedLines placed(lines);
    // False for the line that ends the rows. Whether the lines are at their end
    // is asked only of a line passed over, which the plain tab layout never is.
    const auto convert = [&](PaddedView text) __attribute__((always_inline))
    {
        if (rows.passesOver(text) && !placed.atEnd()) [[unlikely]] {
            ++passedOver;
            return true;
        }
        if (rows.endsRows(text)) [[unlikely]]
            return false;
        PinRow row = rows.parse(text);
        const std::int64_t sequence = grouper.place(row.groupKey, row.name);
        if (pinCount < ConversionSummary::kRowsLookedAt && looksLikePin(row.number, row.name)) [[unlikely]]
            ++pinLikeRows;
        ++pinCount;
        csvRows.write(grouper.group(), row.number, row.name, sequence);
        if (pins) [[unlikely]]
            pins->pin(ConvertedPin{grouper.group(), row.groupKey, row.number, row.name, sequence, row.kind});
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
    facts.stopLine += static_cast<std::uint64_t>(pinCount + passedOver);
}

// The loop, kept a function of its own, since the compiler stops inlining in a
// function grown too large, and the steps of a line are to be inlined into it.
template <class Rows>
[[gnu::noinline]] void convertRowsBaseline(Rows& rows, LineLookahead& lines, PaddedView& line, TextLineWriter& writer,
    ConvertedPinObserver* pins, ConversionSummary& facts)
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
void convertRows(Rows& rows, LineLookahead& lines, PaddedView& line, TextLineWriter& writer, ConvertedPinObserver* pins,
    ConversionSummary& facts)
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

// Writes the header and the rows of a file in one of the layouts; the facts tell
// what was found, up to the footer. A file whose packages are columns of their
// own goes to packages' CSVs (see convertPackageTable).
template <class Layouts>
ConversionSummary convertLines(
    TextLineReader& reader, TextLineWriter& writer, ConvertedPinObserver* pins, PackageOutputs* packages = nullptr)
{
    LineLookahead lines(reader);
    auto found = Layouts::recognise(lines);
    const PackageTable* table = std::visit(
        [](const auto& rows) -> const PackageTable* {
            if constexpr (std::is_base_of_v<PackageTable, std::decay_t<decltype(rows)>>)
                return &rows;
            return nullptr;
        },
        found.rows);
    if (table)
        return convertPackageTable(*table, found.linesAbove, lines, writer, pins, packages);
    ConversionSummary facts;
    facts.layout = found.layout;

    // The lines above the first pin row (a title apart) hold the device line, if the file has one.
    const std::size_t headerLines = found.linesAbove - (found.paddingBelowTitle ? 1 : 0);
    for (std::size_t index = 0; index < headerLines && facts.devicePackage.empty(); ++index) {
        if (const auto header = lines.peek(index))
            facts.devicePackage = fromLatin1(statedDevicePackage(*header));
    }

    // stopLine counts the lines taken, the one in line last.
    PaddedView line;
    for (std::size_t index = 0; index < found.linesAbove; ++index)
        lines.next(line);
    writer.Write(kCsvHeader);
    facts.stopLine = found.linesAbove + 1;
    bool more = lines.next(line);
    for (; found.paddingBelowTitle && more && isFillerLine(line); more = lines.next(line))
        ++facts.stopLine;
    std::visit(
        [&](auto& rows) {
            using Rows = std::decay_t<decltype(rows)>;
            if constexpr (requires { Rows::kVendor; })
                facts.vendor = Rows::kVendor;
            if constexpr (!std::is_base_of_v<PackageTable, Rows>)
                convertRows(rows, lines, line, writer, pins, facts);
        },
        found.rows);
    findStatedPinTotal(lines, line, facts);
    return facts;
}

}  // namespace kelvane
