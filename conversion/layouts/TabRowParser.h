#pragma once

#include "PinRow.h"
#include "PinoutColumns.h"

namespace kelvane {

// The plain tab layout: number, group key and name in the first three tab-separated
// columns, taken as they stand except for the name's trailing blank or CR.
class TabRowParser {
public:
    // True for the line after the last pin row.
    bool endsRows(std::string_view line) const { return line.empty() || line.starts_with("\t\t"); }
    // Never true: the rows end at the first line that is not one.
    bool passesOver(std::string_view) const { return false; }

    PinRow parse(PaddedView line) const
    {
        if (line.size() > kShortLine) [[unlikely]]
            return parseColumns(splitLongLine(line));
        // Built from where the columns end, so that no view is copied on the way.
        const ColumnEnds ends = shortLineColumnEnds(line);
        return PinRow{line.part(0, ends.number), columnAfter(line, ends.number, ends.groupKey),
            withoutTrailingBlank(columnAfter(line, ends.groupKey, ends.name))};
    }

private:
    // Name columns end in one blank in these files; it is not part of the name.
    // A name saved by an editor that trims trailing blanks keeps its last letter.
    static PaddedView withoutTrailingBlank(PaddedView name)
    {
        if (name.empty() || (name[name.size() - 1] != ' ' && name[name.size() - 1] != '\r'))
            return name;
        return name.part(0, name.size() - 1);
    }
    static PinRow parseColumns(const ColumnsOf<PaddedView>& columns)
    {
        return PinRow{columns.number, columns.groupKey, withoutTrailingBlank(columns.name)};
    }
};

}  // namespace kelvane
