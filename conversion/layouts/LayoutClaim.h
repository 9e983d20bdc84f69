#pragma once

#include <cstddef>
#include <optional>

#include "PinoutLayout.h"

namespace kelvane {

// What a layout says of one line of a file's first lines while its layout is
// being recognised: not its own (the next layout, then the next line, is asked),
// its own, with the reader of its rows, or its own title in surroundings that
// don't fit, which leaves the file to the plain tab layout.
template <class Rows>
struct LayoutClaim {
    enum class Kind { NotMine, Mine, Unfit };

    Kind kind = Kind::NotMine;
    PinoutLayout layout = PinoutLayout::Tab;
    // The last line above the rows (from 0): the title row, or the rule under a title block.
    std::size_t titleLine = 0;
    std::optional<Rows> rows;

    static LayoutClaim notMine() { return {}; }
    static LayoutClaim unfit() { return {Kind::Unfit, PinoutLayout::Tab, 0, std::nullopt}; }
    static LayoutClaim mine(PinoutLayout layout, std::size_t titleLine, Rows rows)
    {
        return {Kind::Mine, layout, titleLine, std::move(rows)};
    }
};

}  // namespace kelvane
