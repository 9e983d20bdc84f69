#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/Vendor.h"

namespace kelvane {

// A part in a package as its vendor orders it, "x" standing where the speed grade
// and temperature range go: LFE5U-45F-xBG381, 5CEBA2F23x, GW1N-LV1LQ144x.
struct OrderingCode {
    std::u16string name;
    std::u16string part;          // LFE5U-45F
    std::u16string package;       // CABGA381, as the files name it
    std::u16string packageLabel;  // caBGA-381; empty where the table has none
    std::u16string_view logic;    // 44k LUTs; empty where the vendor's part number doesn't state it
};

// The words of a device's or file's name, upper case, with "Pinout" dropped even
// where it is fused to a name (iCE40PinoutHX8K): ICE40, HX8K.
std::vector<std::u16string> nameWords(std::u16string_view text);

// Whether consecutive words make up the device exactly: GW1N-1 in UG107-1.07E_GW1N-1,
// never in GW1N-1S.
bool wordsName(const std::vector<std::u16string>& words, std::u16string_view device);

// The package text of a file made a vendor's code: "144-Pin TQFP" gives TQFP144,
// and a footnote digit fused to a known package dropped (QN881 gives QN88).
std::u16string packageCode(std::u16string_view package, const std::vector<std::u16string_view>& known);

// One column of a vendor's table: the names of its parts or packages.
template <typename Row, std::size_t N>
std::vector<std::u16string_view> columnOf(const std::array<Row, N>& rows, std::u16string_view Row::*column)
{
    std::vector<std::u16string_view> names;
    names.reserve(N);
    for (const Row& row : rows)
        names.push_back(row.*column);
    return names;
}

// The code of the part and package from the vendor's table, or nothing where the
// table knows no device of the name.
std::optional<OrderingCode> orderingCode(Vendor vendor, std::u16string_view device, std::u16string_view package);

}  // namespace kelvane
