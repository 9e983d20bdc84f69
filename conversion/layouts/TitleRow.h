#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "Separator.h"

namespace kelvane {

// Where one column stands in a titled row: its field, and, in a tab field that
// holds several columns side by side, its place among them.
struct ColumnPlace {
    std::size_t field = 0;
    std::size_t part = 0;
    std::size_t parts = 1;
};

// What a title row tells about the rows below it. Layouts differ in their
// separator and in which titles they carry, not in how they are read.
struct TitleRow {
    Separator separator = Separator::Tab;
    ColumnPlace pin;
    ColumnPlace bank;
    ColumnPlace name;
    // How many titles the row has, and where they begin in its line, up to the
    // one after the last column read (for the separated layouts): blank-aligned
    // rows with empty cells are read by where their values stand under the titles.
    std::size_t titleCount = 0;
    std::vector<std::size_t> titleStarts;
};

// The title row a line is, if it is one: among its titles, in any order and
// among any others, "Pin", "Bank", and "Pin Name" or "Pin Description".
std::optional<TitleRow> readTitleRow(std::string_view line);

}  // namespace kelvane
