#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane::sheets {

// A cell with text, as the spreadsheet shows it; empty cells are not held.
struct SheetCell {
    std::uint32_t column = 0;  // from 0
    std::string text;
};

struct SheetRow {
    std::uint32_t index = 0;       // from 0
    std::vector<SheetCell> cells;  // by column
};

// A sheet's rows that hold any cell, in row order.
struct Sheet {
    std::string name;
    std::vector<SheetRow> rows;
};

}  // namespace kelvane::sheets
