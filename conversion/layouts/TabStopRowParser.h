#pragma once

#include <string_view>
#include <vector>

#include "PinRow.h"
#include "PinoutFooter.h"
#include "ShortRow.h"

namespace kelvane {

// Rows laid out with tab stops under a title block that is split over several
// lines and closed by a rule of dashes. Empty tab fields come and go with the
// alignment, so the columns are counted from the end: the last three values
// are the pin number, the bank ("-" when there is none) and the name. The rows
// run to the end of the file; blank lines among them are passed over.
class TabStopRowParser {
public:
    bool endsRows(std::string_view line) const { return endsPinRows(line); }
    bool passesOver(std::string_view line) const;
    PinRow parse(PaddedView line) const
    {
        LastValues last;
        // A row of n bytes has at most n + 1 values.
        if (line.size() <= kMaskedRow
            && shortRowValues(line, Separator::Tab, kMaskedRow + 1,
                [&](std::size_t, const PaddedField& value) { last.keep(value.text); }))
            return last.row();
        return parseByCursor(line);
    }

    // True for the rule of dashes that closes the title block.
    static bool isRule(std::string_view line);
    // True for a title block, given its lines from top to bottom.
    static bool isTitleBlock(const std::vector<std::string_view>& lines);

private:
    // The last three values that are not empty, however many come before them.
    class LastValues {
    public:
        void keep(PaddedView value)
        {
            if (value.empty())
                return;
            last_[0] = last_[1];
            last_[1] = last_[2];
            last_[2] = value;
        }
        PinRow row() const { return PinRow{last_[0], last_[1], last_[2]}; }

    private:
        PaddedView last_[3];
    };

    static PinRow parseByCursor(PaddedView line);
};

}  // namespace kelvane
