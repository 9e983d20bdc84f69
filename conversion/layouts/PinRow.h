#pragma once

#include "bytes/PaddedView.h"

namespace kelvane {

// What one pin row gives the grouping: its number, group key and name, the name
// already in the form to be written; and the vendor's own type of the pin, for
// the symbol, from the layouts whose tables state one (empty for the others).
//
// Each layout reads its rows with a parser of its own that offers, without
// virtual calls, since they run for every line:
//   bool endsRows(line)    true for the line after the last pin row;
//   bool passesOver(line)  true for a line among the rows that is neither a row
//                          nor their end; never asked at the end of the file;
//   PinRow parse(line)     the row, its views into line (a PaddedView) or into
//                          the parser, valid until the next call.
struct PinRow {
    PaddedView number;
    PaddedView groupKey;
    PaddedView name;
    PaddedView kind = {};
};

}  // namespace kelvane
