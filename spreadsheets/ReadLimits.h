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
    // What all the parts of one .xlsx workbook may unpack to together, each
    // read once: a real one, whose parts are its sheets, their shared strings
    // and a few small parts of settings, stays far under the 256 MiB a single
    // part may take; many sheets of zip bombs, or sheets all naming one large
    // part, stop here, after seconds of work instead of minutes.
    static constexpr std::uint64_t kWorkbookBytes = 512u << 20;
    // Elements open inside one another in a part. The parts read (workbook,
    // relationships, shared strings, sheets) nest about ten deep; each open
    // element costs expat its name and a frame, so a part of nothing but
    // opening tags would otherwise take gigabytes.
    static constexpr std::size_t kXmlDepth = 256;
    // Attributes of one tag. The widest elements spreadsheet programs write
    // (a sheet's root with its namespaces, a page setup, a view) carry about
    // twenty; expat keeps a record and a name per attribute until the tag ends.
    static constexpr std::size_t kXmlAttributes = 256;
    // Bytes of one attribute's value. The longest real values are lists of
    // cell ranges (a selection, a validation's ranges), a few kilobytes.
    static constexpr std::size_t kXmlAttributeBytes = 1u << 20;
    // Bytes of one tag, comment or instruction, which is held until it ends
    // so that expat scans it once: a little more than the longest attribute.
    static constexpr std::size_t kXmlMarkupBytes = 4u << 20;
    // The .xls reader loads every sheet at once, making room for each
    // sheet's rows times columns as its header states them: the stated cells
    // of all sheets together, and the cells' text they give. A workbook of a
    // table per package holds a few hundred thousand.
    static constexpr std::size_t kXlsCells = 4'000'000;
    static constexpr std::size_t kXlsTextBytes = 128u << 20;
    // What the .xls reader's process may grow by beyond its parent's size:
    // the library loads every sheet's cells (16 bytes each as stated, text
    // apart) and strings as it opens the file, before the bounds above can be
    // checked. At those bounds: 64 MiB of cells and 128 MiB of text.
    static constexpr std::uint64_t kXlsReaderBytes = 256u << 20;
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
    // One member: a vendor's pinout file is a few MiB, its workbook packed
    // smaller still. Well under the total, so that one bomb among the members
    // leaves the rest of the archive to be converted.
    static constexpr std::uint64_t kArchiveMemberBytes = 64u << 20;
    // Files written: room for a CSV and a symbol library for every member, and
    // for members of several packages.
    static constexpr std::size_t kArchiveOutputFiles = 20'000;
};

}  // namespace kelvane::sheets
