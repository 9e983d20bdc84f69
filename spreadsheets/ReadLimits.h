#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvane::sheets {

// What a spreadsheet may hold before it is refused. No vendor's pinout comes
// near them; together they bound the memory a hostile file can take (about
// 200 MiB, see the README).
struct ReadLimits {
    // Bytes that one part of a zip file may unpack to; a zip bomb stops here.
    static constexpr std::uint64_t kPartBytes = 256u << 20;
    // Strings of a workbook's shared table, and their text in bytes.
    static constexpr std::size_t kSharedStrings = 1'000'000;
    static constexpr std::size_t kSharedTextBytes = 32u << 20;
    // Cells of one sheet, merged copies included, and their text in bytes.
    static constexpr std::size_t kSheetCells = 1'000'000;
    static constexpr std::size_t kSheetTextBytes = 32u << 20;
    // The tab-separated text made of the sheets taken.
    static constexpr std::size_t kTextBytes = 64u << 20;
    // Excel's own bounds of a cell reference: XFD1048576.
    static constexpr std::uint32_t kRows = 1'048'576;
    static constexpr std::uint32_t kColumns = 16'384;

    // What one vendor's archive may unpack and write, its members and those of
    // the archives in it together. A family's archive holds some hundreds of
    // pinout files of a few MiB each, a hundred MiB or so at the most; a zip
    // whose entries all point at the same packed bytes (an overlapped zip bomb)
    // stops here, having unpacked and written a bounded amount.
    static constexpr std::size_t kArchiveMembers = 10'000;
    static constexpr std::uint64_t kArchiveBytes = 256u << 20;
    // Files written: room for a CSV and a symbol library for every member, and
    // for members of several packages.
    static constexpr std::size_t kArchiveOutputFiles = 20'000;
};

}  // namespace kelvane::sheets
