#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "TitleRow.h"

namespace kelvane {

class LineLookahead;

enum class PinoutLayout {
    Tab,             // two lines of anything, then tab-separated pin rows
    TitledTab,       // a tab-separated title row "Pin, Bank, ..., Pin Description" above the rows
    SpaceAligned,    // blank-padded columns under a title row "Pin  Pin Name  ...  Bank ..."
    CommaSeparated,  // the same titles and rows, separated by commas
    TabStop,         // tab-stop aligned rows under a title block closed by a rule of dashes
};

// How the layout is called where the person sees it, e.g. "space-aligned layout".
std::string_view layoutName(PinoutLayout layout);

struct LayoutDetection {
    PinoutLayout layout = PinoutLayout::Tab;
    // The last line above the rows (from 0): the title row, or the rule under a
    // title block. Unused for the plain tab layout.
    std::size_t titleLine = 0;
    std::optional<TitleRow> title;
};

// Recognises the layout from the file's first lines, looked at through lines
// before any of them is taken: a title row found by its titles, wherever it
// stands, with nothing above it that reads like a pin row. A file that is not
// plainly one of the titled layouts is the plain tab layout.
LayoutDetection detectLayout(LineLookahead& lines);

}  // namespace kelvane
