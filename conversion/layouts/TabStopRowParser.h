#pragma once

#include <string_view>
#include <vector>

#include "PinRow.h"

namespace kelvane {

// Rows laid out with tab stops under a title block that is split over several
// lines and closed by a rule of dashes. Empty tab fields come and go with the
// alignment, so the columns are counted from the end: the last three values
// are the pin number, the bank ("-" when there is none) and the name. The rows
// run to the end of the file; blank lines among them are passed over.
class TabStopRowParser {
public:
    bool endsRows(std::string_view line) const;
    bool passesOver(std::string_view line) const;
    PinRow parse(std::string_view line) const;

    // True for the rule of dashes that closes the title block.
    static bool isRule(std::string_view line);
    // True for a title block, given its lines from top to bottom.
    static bool isTitleBlock(const std::vector<std::string_view>& lines);
};

}  // namespace kelvane
