#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SheetCells.h"

namespace kelvane::sheets {

// A workbook's sheets as a reader in another process wrote them to a file:
//   u32 sheet count, then per sheet: u32 name length, the name's bytes;
//   then per sheet: u64 length of its cells, then the cells, in row order,
//   each as u32 row, u32 column, u32 text length, the text's bytes.
// Numbers are in the machine's byte order: the file never leaves it.
std::string snapshotHeader(const std::vector<std::string>& names);
std::string snapshotSheet(const Sheet& sheet);

// Such a file, read as untrusted: the writer ran on a hostile workbook.
// Every length is checked against the file's size; one sheet's cells are
// read at a time. Raises SpreadsheetError for a damaged file.
class SheetSnapshot {
public:
    SheetSnapshot() = default;
    // fd stays the caller's and must outlive the snapshot.
    explicit SheetSnapshot(int fd);

    std::size_t sheetCount() const { return names_.size(); }
    const std::string& sheetName(std::size_t index) const { return names_.at(index); }
    Sheet readSheet(std::size_t index) const;

private:
    struct Block {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };

    int fd_ = -1;
    std::vector<std::string> names_;
    std::vector<Block> blocks_;
};

}  // namespace kelvane::sheets
