#pragma once

#include <cstddef>
#include <string_view>

#include "FieldCursor.h"

namespace kelvane {

class LineLookahead;

// What may stand above a layout's title, as its claim checks it.

// Comments may come quoted, as a spreadsheet writes a first cell that holds a comma.
bool isCommentLine(std::string_view line);

// True when every line above end is one that may stand above a title: the device
// line, comments, padding, and any line of free text that doesn't read like a
// row of values in the separator or in tabs.
bool preambleBefore(LineLookahead& lines, std::size_t end, Separator separator);

// A title-like row above rows of another separator is no title: the rows seen
// below it must be separated the way the title row is.
bool rowsMatchTitle(LineLookahead& lines, std::size_t titleLine, bool tabSeparated);

}  // namespace kelvane
