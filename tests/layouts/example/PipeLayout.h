#pragma once

#include <cstddef>
#include <string_view>

#include "bytes/PaddedView.h"
#include "layouts/LayoutClaim.h"
#include "layouts/PinRow.h"

namespace kelvane {
class LineLookahead;
}

namespace kelvane::test {

// A layout made up for the tests, to show what a new one takes: rows
// "NUMBER|BANK|NAME" below a line "#pins", ending at an empty line.
struct PipeLayout {
    static constexpr PinoutLayout kLayout{"pipe layout"};

    class Rows {
    public:
        bool endsRows(PaddedView line) const { return line.empty(); }
        bool passesOver(PaddedView) const { return false; }
        PinRow parse(PaddedView line) const;
    };

    static LayoutClaim<Rows> claim(LineLookahead& lines, std::size_t index);
};

}  // namespace kelvane::test
