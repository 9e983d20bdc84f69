#pragma once

#include <cstddef>

#include "LayoutClaim.h"
#include "TitledRowParser.h"

namespace kelvane {

class LineLookahead;

// Rows under a title row "Pin", "Bank", "Pin Name" (or "Pin Description"),
// separated by tabs, commas or runs of blanks as the title row is.
struct TitledLayout {
    using Rows = TitledRowParser;
    // Claims a title row that stands below nothing that reads like a row.
    static LayoutClaim<Rows> claim(LineLookahead& lines, std::size_t index);
};

}  // namespace kelvane
