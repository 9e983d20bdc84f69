#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane::sheets {

struct CellReference {
    std::uint32_t row = 0;     // from 0
    std::uint32_t column = 0;  // from 0
};

// "B7" as row 6, column 1; nothing for a reference that is malformed or beyond
// the last cell a spreadsheet may have (XFD1048576).
std::optional<CellReference> readCellReference(std::string_view text);

// A row number as written in a row's r attribute ("7" is row 6); nothing when
// out of bounds.
std::optional<std::uint32_t> readRowNumber(std::string_view text);

// "B7" for row 6, column 1.
std::string cellName(CellReference cell);

}  // namespace kelvane::sheets
