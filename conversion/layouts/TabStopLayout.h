#pragma once

#include <cstddef>

#include "LayoutClaim.h"
#include "TabStopRowParser.h"

namespace kelvane {

class LineLookahead;

// Rows aligned to tab stops under a title block closed by a rule of dashes.
struct TabStopLayout {
    using Rows = TabStopRowParser;
    // Claims the rule under a title block.
    static LayoutClaim<Rows> claim(LineLookahead& lines, std::size_t index);
};

}  // namespace kelvane
