#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kelvane {

// Where the columns of Microchip's package pin assignment table stand: one
// package per table, a pin a row.
struct PolarFireTitle {
    std::size_t number = 0;
    std::size_t name = 0;
    std::size_t bank = 0;
    std::optional<std::size_t> direction;
};

// The columns a tab-separated title row names, when among its titles are a pin
// number ("Pin Number", "Pin No", "Pin #", "Package Pin", "Ball Number", "Ball"),
// "Pin Name" and a bank ("Bank Number", "Bank #", "Bank No", "Bank"), in any
// case and spacing; a direction ("Direction", "Dir") is read when there is one.
// Nothing for any other row, and for a row that also has a package's column of
// numbers, which is another vendor's table.
std::optional<PolarFireTitle> readPolarFireTitle(std::string_view line);

}  // namespace kelvane
