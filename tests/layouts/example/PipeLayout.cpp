#include "PipeLayout.h"

#include <algorithm>

#include "layouts/LineLookahead.h"

namespace kelvane::test {

PinRow PipeLayout::Rows::parse(PaddedView line) const
{
    // A missing value is empty, pointing into the line as the row loop wants.
    const std::string_view text = line;
    const std::size_t first = std::min(text.find('|'), text.size());
    const std::size_t second = std::min(text.find('|', first + 1), text.size());
    const auto part = [&](std::size_t from, std::size_t to) {
        return line.part(std::min(from, to), to - std::min(from, to));
    };
    return PinRow{part(0, first), part(first + 1, second), part(second + 1, text.size())};
}

LayoutClaim<PipeLayout::Rows> PipeLayout::claim(LineLookahead& lines, std::size_t index)
{
    if (*lines.peek(index) != "#pins")
        return LayoutClaim<Rows>::notMine();
    return LayoutClaim<Rows>::mine(kLayout, index, Rows{});
}

}  // namespace kelvane::test
