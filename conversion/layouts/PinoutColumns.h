#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "bytes/ByteBlock.h"
#include "bytes/PaddedArray.h"
#include "bytes/PaddedView.h"

namespace kelvane {

// The three columns of a tab-separated pinout line that the conversion uses;
// a column the line doesn't have is empty, and blanks stay part of a column.
template <class Text>
struct ColumnsOf {
    Text number;
    Text groupKey;
    Text name;
};
using PinoutColumns = ColumnsOf<std::string_view>;

// Lines of up to this many bytes, most lines, are split from one tab mask.
inline constexpr std::size_t kShortLine = 2 * ByteBlock::kSize;

// Where the three columns of a short line end: at its first three tabs, or, for
// a tab the line doesn't have, at its end.
struct ColumnEnds {
    std::size_t number;
    std::size_t groupKey;
    std::size_t name;
};

// The ends for a line of at most kShortLine bytes.
inline ColumnEnds shortLineColumnEnds(PaddedView line)
{
    const auto tabBits = [](const ByteBlock& block) { return std::uint64_t{block.equals('\t').bits()}; };
    // A bit past the line's own stands for its end; the rest of the line after
    // the third tab is never looked at.
    const std::uint64_t end = std::uint64_t{1} << line.size();
    const std::uint64_t blocks =
        tabBits(ByteBlock::load(line, 0)) | tabBits(ByteBlock::load(line, ByteBlock::kSize)) << ByteBlock::kSize;
    std::uint64_t tabs = (blocks & (end - 1)) | end;
    const auto next = [&tabs, end] {
        const auto at = static_cast<std::uint32_t>(std::countr_zero(tabs));
        tabs = (tabs & (tabs - 1)) | end;
        return at;
    };
    const std::size_t number = next();
    const std::size_t groupKey = next();
    return ColumnEnds{number, groupKey, next()};
}

// The column that starts after the one ending at previousEnd and ends at end.
inline PaddedView columnAfter(PaddedView line, std::size_t previousEnd, std::size_t end)
{
    const std::size_t start = previousEnd < line.size() ? previousEnd + 1 : line.size();
    return line.part(start, end - start);
}
inline std::string_view columnAfter(std::string_view line, std::size_t previousEnd, std::size_t end)
{
    const std::size_t start = previousEnd < line.size() ? previousEnd + 1 : line.size();
    return std::string_view(line.data() + start, end - start);
}

// Far from the start, tabs are found one at a time.
template <class Text>
ColumnsOf<Text> splitLongLine(Text line)
{
    constexpr auto npos = std::string_view::npos;
    const std::string_view text = line;
    const Text none = line.substr(line.size());
    const auto first = text.find('\t');
    if (first == npos)
        return {line, none, none};
    const auto second = text.find('\t', first + 1);
    if (second == npos)
        return {line.substr(0, first), line.substr(first + 1), none};
    const auto third = text.find('\t', second + 1);
    return {line.substr(0, first), line.substr(first + 1, second - first - 1),
        line.substr(second + 1, third == npos ? npos : third - second - 1)};
}

// The columns of any line; a short one is looked at in a padded copy.
inline PinoutColumns splitColumns(std::string_view line)
{
    if (line.size() > kShortLine)
        return splitLongLine(line);
    PaddedArray<kShortLine> padded;
    if (!line.empty())
        std::memcpy(padded.data(), line.data(), line.size());
    const ColumnEnds ends = shortLineColumnEnds(padded.view(line.size()));
    return PinoutColumns{line.substr(0, ends.number), columnAfter(line, ends.number, ends.groupKey),
        columnAfter(line, ends.groupKey, ends.name)};
}

}  // namespace kelvane
