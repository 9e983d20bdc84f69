#pragma once

#include <array>
#include <string_view>

#include "bytes/PaddedView.h"

namespace kelvane {

// Every title names its pins' column "... Function" or "Pin Name": a row
// without such a cell is not read as a title, which takes far longer.
inline constexpr std::array<std::string_view, 4> kTitleEnds = {"unction", "UNCTION", "in Name", "IN NAME"};

// Whether a record of one line may have a cell that ends as a title does: the
// end stands in the line as it is, quoted or not, so the line has one of the
// pairs of bytes every title end has ("ct", "CT", " N"), which pins' lines seldom have.
bool mayHoldTitleEnd(PaddedView line) noexcept;

// A line that may be part of a title row, or of a quoted cell over lines: it
// has a quote or a title end. Most lines are a pin's, passed over by one look.
bool mayBeTitleLine(PaddedView line) noexcept;

}  // namespace kelvane
