#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FieldCursor.h"
#include "PinoutColumns.h"
#include "bytes/ByteBlock.h"
#include "bytes/PaddedView.h"

namespace kelvane {

// The longest row whose values are found from one 64-bit mask of each byte that matters.
inline constexpr std::size_t kMaskedRow = 4 * ByteBlock::kSize;
// Blank-aligned rows are longer: theirs are found from two words of masks.
inline constexpr std::size_t kMaskedBlankRow = 8 * ByteBlock::kSize;

// A value of a padded row, as Field gives it, still followed by the padding.
struct PaddedField {
    std::size_t start;
    PaddedView text;

    operator Field() const noexcept { return Field{start, text}; }
};

namespace shortrow {

constexpr std::uint64_t bitsBelow(std::size_t count)
{
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// Blocks is 2 for a row of at most kShortLine bytes and 4 for a longer one: each
// reads no further than the row's padding.
template <std::size_t Blocks, class Take>
bool maskedRowValues(PaddedView line, Separator separator, std::size_t count, Take take, std::uint64_t wanted)
{
    const std::size_t size = line.size();
    const std::uint64_t inLine = bitsBelow(size);
    ByteBlock blocks[Blocks];
    for (std::size_t i = 0; i < Blocks; ++i)
        blocks[i] = ByteBlock::load(line, i * ByteBlock::kSize);
    const auto bits = [&](char c) {
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < Blocks; ++i)
            mask |= std::uint64_t{blocks[i].equals(c).bits()} << (i * ByteBlock::kSize);
        return mask & inLine;
    };
    const bool tabs = separator == Separator::Tab;
    const std::uint64_t quotes = tabs ? 0 : bits('"');
    std::uint64_t separators = bits(tabs ? '\t' : ',');
    const std::uint64_t text = ~(bits(' ') | bits('\t')) & inLine;
    std::size_t start = 0;
    std::size_t found = 0;
    // Every tab ends a value, so a tab row has one value more than tabs; a comma
    // row ends where a value would start at its end.
    while (found < count && (tabs ? found == 0 || start <= size : start < size)) {
        const std::size_t end = separators != 0 ? static_cast<std::uint32_t>(std::countr_zero(separators)) : size;
        separators &= separators - 1;
        if (found >= 64 || (wanted >> found & 1) != 0) {
            const std::uint64_t inValue = text & ~bitsBelow(start) & bitsBelow(end);
            const std::size_t first = inValue != 0 ? static_cast<std::uint32_t>(std::countr_zero(inValue)) : end;
            const std::size_t last = inValue != 0 ? 64 - static_cast<std::uint32_t>(std::countl_zero(inValue)) : end;
            take(found, PaddedField{start, line.part(first, last - first)});
        }
        ++found;
        start = end + 1;
    }
    // Up to its first double quote, a comma row reads as one without quotes.
    return tabs || (quotes & bitsBelow(start)) == 0;
}

// Bit i for byte i of a row of up to 128 bytes.
struct TwoWords {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    // The first bit set at or after from, or limit when there is none.
    std::size_t firstFrom(std::size_t from, std::size_t limit) const
    {
        if (from < 64) {
            if (const std::uint64_t bits = low & ~bitsBelow(from))
                return static_cast<std::uint32_t>(std::countr_zero(bits));
            from = 64;
        }
        if (from < 128) {
            if (const std::uint64_t bits = high & ~bitsBelow(from - 64))
                return 64 + static_cast<std::uint32_t>(std::countr_zero(bits));
        }
        return limit;
    }
    // One past the last bit set below end, where one is.
    std::size_t lastBelow(std::size_t end) const
    {
        if (end > 64) {
            if (const std::uint64_t bits = high & bitsBelow(end - 64))
                return 128 - static_cast<std::uint32_t>(std::countl_zero(bits));
            end = 64;
        }
        return 64 - static_cast<std::uint32_t>(std::countl_zero(low & bitsBelow(end)));
    }
};

}  // namespace shortrow

// The first values of a row of at most kMaskedRow bytes, separated by tabs or
// commas, found as FieldCursor finds them but from masks: hands up to count of them to
// take(index, value), leaving out those below 64 whose bit in wanted is clear.
// False for a comma row with a double quote among the values looked at, which
// is for FieldCursor; values may have been handed on by then.
template <class Take>
bool shortRowValues(
    PaddedView line, Separator separator, std::size_t count, Take take, std::uint64_t wanted = ~std::uint64_t{0})
{
    if (line.size() <= kShortLine)
        return shortrow::maskedRowValues<2>(line, separator, count, take, wanted);
    return shortrow::maskedRowValues<4>(line, separator, count, take, wanted);
}

// The values of a blank-aligned row of at most kMaskedBlankRow bytes, found as
// FieldCursor finds them but from masks: each is handed to take(value) in turn.
template <class Take>
void blankRowValues(PaddedView line, Take take)
{
    const std::size_t size = line.size();
    shortrow::TwoWords spaces;
    shortrow::TwoWords blanks;
    // No block starts past the row, so none reads beyond its padding.
    for (std::size_t block = 0; block * ByteBlock::kSize < size; ++block) {
        const ByteBlock bytes = ByteBlock::load(line, block * ByteBlock::kSize);
        const unsigned space = bytes.equals(' ').bits();
        const unsigned blank = space | bytes.equals('\t').bits();
        const unsigned shift = (block % 4) * ByteBlock::kSize;
        std::uint64_t& spaceWord = block < 4 ? spaces.low : spaces.high;
        std::uint64_t& blankWord = block < 4 ? blanks.low : blanks.high;
        spaceWord |= std::uint64_t{space} << shift;
        blankWord |= std::uint64_t{blank} << shift;
    }
    const shortrow::TwoWords inLine{shortrow::bitsBelow(size), size > 64 ? shortrow::bitsBelow(size - 64) : 0};
    spaces.low &= inLine.low;
    spaces.high &= inLine.high;
    // A value starts at a byte other than a blank space, tabs included, and ends
    // where two blank spaces stand side by side; blanks and tabs around it are trimmed.
    const shortrow::TwoWords starts{~spaces.low & inLine.low, ~spaces.high & inLine.high};
    const shortrow::TwoWords pairs{
        spaces.low & (spaces.low >> 1 | spaces.high << 63), spaces.high & (spaces.high >> 1)};
    const shortrow::TwoWords text{~blanks.low & inLine.low, ~blanks.high & inLine.high};
    for (std::size_t at = 0;;) {
        const std::size_t start = starts.firstFrom(at, size);
        if (start >= size)
            return;
        const std::size_t end = pairs.firstFrom(start, size);
        const std::size_t first = std::min(text.firstFrom(start, end), end);
        const std::size_t last = first < end ? text.lastBelow(end) : end;
        take(PaddedField{start, line.part(first, last - first)});
        at = end;
    }
}

}  // namespace kelvane
