#include "TitleLines.h"

#include <algorithm>
#include <cstdint>

#include "bytes/ByteBlock.h"
#include "bytes/ByteSearch.h"

namespace kelvane {
namespace {

constexpr bool hasTitlePair(std::string_view end)
{
    return end.find("ct") != std::string_view::npos || end.find("CT") != std::string_view::npos
        || end.find(" N") != std::string_view::npos;
}
static_assert(std::ranges::all_of(kTitleEnds, hasTitlePair));

// Lines shorter than this, most of them, are looked at as masks of the whole line.
constexpr std::size_t kMaskedSize = 64;

struct LineMarks {
    bool pair;
    bool quote;
};

// Both looks at a short line in one pass: each block is loaded once and the
// pairs found between the masks, the padding past the end masked off.
LineMarks marksOfShort(PaddedView line) noexcept
{
    const std::size_t size = line.size();
    std::uint64_t firsts = 0;
    std::uint64_t seconds = 0;
    std::uint64_t blanks = 0;
    std::uint64_t capitalNs = 0;
    std::uint64_t quotes = 0;
    for (std::size_t at = 0; at < size; at += ByteBlock::kSize) {
        const ByteBlock block = ByteBlock::load(line, at);
        // Only 'C' and 'c' fold to 'c', only 'T' and 't' to 't'.
        const ByteBlock folded = block | ByteBlock::filled(0x20);
        firsts |= std::uint64_t{folded.equals('c').bits()} << at;
        seconds |= std::uint64_t{folded.equals('t').bits()} << at;
        blanks |= std::uint64_t{block.equals(' ').bits()} << at;
        capitalNs |= std::uint64_t{block.equals('N').bits()} << at;
        quotes |= std::uint64_t{block.equals('"').bits()} << at;
    }
    // A pair's first byte has its second within the line.
    const std::uint64_t pairStarts = size == 0 ? 0 : (std::uint64_t{1} << (size - 1)) - 1;
    const std::uint64_t pairs = ((firsts & (seconds >> 1)) | (blanks & (capitalNs >> 1))) & pairStarts;
    return {pairs != 0, (quotes & ((std::uint64_t{1} << size) - 1)) != 0};
}

}  // namespace

// Pins' lines have no pair: looked at block by block, each block left at once,
// with no mask to put together.
bool mayHoldTitleEnd(PaddedView line) noexcept
{
    const std::size_t size = line.size();
    for (std::size_t at = 0; at + 1 < size; at += ByteBlock::kSize) {
        const ByteBlock here = ByteBlock::load(line, at);
        const ByteBlock next = ByteBlock::load(line, at + 1);
        const unsigned pairs =
            ((here.equals('c') | here.equals('C')).bits() & (next.equals('t') | next.equals('T')).bits())
            | (here.equals(' ').bits() & next.equals('N').bits());
        if ((pairs & lowBits(std::min(size - at - 1, ByteBlock::kSize))) != 0)
            return true;
    }
    return false;
}

namespace {

bool holdsTitleEndOrQuote(std::string_view line)
{
    BytePositions starts(line, [](const ByteBlock& block) {
        return block.equals('"').bits() | block.equals('u').bits() | block.equals('U').bits() | block.equals('i').bits()
            | block.equals('I').bits();
    });
    for (std::size_t at = starts.next(0); at < line.size(); at = starts.next(at + 1)) {
        if (line[at] == '"')
            return true;
        const std::string_view rest = line.substr(at);
        for (const std::string_view end : kTitleEnds) {
            if (rest.starts_with(end))
                return true;
        }
    }
    return false;
}

}  // namespace

bool mayBeTitleLine(PaddedView line) noexcept
{
    if (line.size() < kMaskedSize) {
        const LineMarks marks = marksOfShort(line);
        if (marks.quote)
            return true;
        if (!marks.pair)
            return false;
    }
    return holdsTitleEndOrQuote(line);
}

}  // namespace kelvane
