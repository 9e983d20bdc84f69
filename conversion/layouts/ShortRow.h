#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FieldCursor.h"
#include "PinoutColumns.h"
#include "bytes/ByteBlock.h"

namespace kelvane {

// The first values of a row of at most kShortLine bytes, separated by tabs or
// commas and followed by kReadPadding bytes that may be read, found as
// FieldCursor finds them but from one mask of each byte that matters: hands up
// to count of them to take(index, value). False, with nothing handed on, for a
// comma row with a double quote in it, which is for FieldCursor.
template <class Take>
bool shortRowValues(std::string_view line, Separator separator, std::size_t count, Take take)
{
    const std::size_t size = line.size();
    const std::uint64_t inLine = (std::uint64_t{1} << size) - 1;
    const ByteBlock low = ByteBlock::load(line.data());
    const ByteBlock high = ByteBlock::load(line.data() + ByteBlock::kSize);
    const auto bits = [&](char c) {
        return (std::uint64_t{low.equals(c).bits()} | std::uint64_t{high.equals(c).bits()} << ByteBlock::kSize) & inLine;
    };
    const bool tabs = separator == Separator::Tab;
    if (!tabs && bits('"') != 0)
        return false;
    std::uint64_t separators = bits(tabs ? '\t' : ',');
    const std::uint64_t text = ~(bits(' ') | bits('\t')) & inLine;
    std::size_t start = 0;
    std::size_t found = 0;
    // Every tab ends a value, so a tab row has one value more than tabs; a comma
    // row ends where a value would start at its end.
    while (found < count && (tabs ? found == 0 || start <= size : start < size)) {
        const std::size_t end = separators != 0 ? static_cast<std::uint32_t>(std::countr_zero(separators)) : size;
        separators &= separators - 1;
        const std::uint64_t inValue = text & ~((std::uint64_t{1} << start) - 1) & ((std::uint64_t{1} << end) - 1);
        const std::size_t first = inValue != 0 ? static_cast<std::uint32_t>(std::countr_zero(inValue)) : end;
        const std::size_t last = inValue != 0 ? 64 - static_cast<std::uint32_t>(std::countl_zero(inValue)) : end;
        take(found++, Field{start, std::string_view(line.data() + first, last - first)});
        start = end + 1;
    }
    return true;
}

}  // namespace kelvane
