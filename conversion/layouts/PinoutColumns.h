#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bytes/ByteBlock.h"

namespace kelvane {

// The three columns of a tab-separated pinout line that the conversion uses;
// a column the line doesn't have is empty, and blanks stay part of a column.
struct PinoutColumns {
    std::string_view number;
    std::string_view groupKey;
    std::string_view name;
};

namespace columns_detail {

inline unsigned tabBits(const ByteBlock& block) { return block.equals('\t').bits(); }

// Bit i set where byte i of the line is a tab, for lines of at most two blocks;
// the bytes looked at are the line's own.
inline std::uint32_t shortLineTabs(std::string_view line)
{
    const std::size_t size = line.size();
    if (size < ByteBlock::kSize)
        return tabBits(ByteBlock::loadShort(line.data(), size));
    const std::uint32_t last = tabBits(ByteBlock::load(line.data() + size - ByteBlock::kSize));
    return tabBits(ByteBlock::load(line.data())) | last << (size - ByteBlock::kSize);
}

// Far from the start, tabs are found one at a time.
inline PinoutColumns splitLongLine(std::string_view line)
{
    constexpr auto npos = std::string_view::npos;
    const std::string_view none = line.substr(line.size());
    const auto first = line.find('\t');
    if (first == npos)
        return PinoutColumns{line, none, none};
    const auto second = line.find('\t', first + 1);
    if (second == npos)
        return PinoutColumns{line.substr(0, first), line.substr(first + 1), none};
    const auto third = line.find('\t', second + 1);
    return PinoutColumns{line.substr(0, first), line.substr(first + 1, second - first - 1),
        line.substr(second + 1, third == npos ? npos : third - second - 1)};
}

}  // namespace columns_detail

// Where the three columns of a line of at most two blocks end: at its first
// three tabs, or, for a tab the line doesn't have, at its end.
struct ColumnEnds {
    std::size_t number;
    std::size_t groupKey;
    std::size_t name;
};

inline ColumnEnds shortLineColumnEnds(std::string_view line)
{
    // A bit past the line's own stands for its end; the rest of the line after
    // the third tab is never looked at.
    const std::uint64_t end = std::uint64_t{1} << line.size();
    std::uint64_t tabs = columns_detail::shortLineTabs(line) | end;
    const auto next = [&tabs, end] {
        const auto at = static_cast<std::size_t>(std::countr_zero(tabs));
        tabs = (tabs & (tabs - 1)) | end;
        return at;
    };
    const std::size_t number = next();
    const std::size_t groupKey = next();
    return ColumnEnds{number, groupKey, next()};
}

// The column that starts after the one ending at previousEnd and ends at end.
inline std::string_view columnAfter(std::string_view line, std::size_t previousEnd, std::size_t end)
{
    const std::size_t start = previousEnd < line.size() ? previousEnd + 1 : line.size();
    return std::string_view(line.data() + start, end - start);
}

inline PinoutColumns splitColumns(std::string_view line)
{
    if (line.size() > 2 * ByteBlock::kSize) [[unlikely]]
        return columns_detail::splitLongLine(line);
    const ColumnEnds ends = shortLineColumnEnds(line);
    return PinoutColumns{line.substr(0, ends.number), columnAfter(line, ends.number, ends.groupKey),
        columnAfter(line, ends.groupKey, ends.name)};
}

}  // namespace kelvane
