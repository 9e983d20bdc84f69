#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/PaddedString.h"
#include "bytes/PaddedView.h"

namespace kelvane {

// The cells of one record of a spreadsheet's text export, tab- or
// comma-separated. A cell whose first character past its blanks is a double
// quote runs to the closing quote, separators and line breaks and all, a
// doubled quote inside standing for one. Cells are trimmed of blanks, tabs and
// line ends. The cells point into the record or into the unquoted text held
// here, and are valid while the record is and until the next split.
class RecordCells {
public:
    // False when a quoted cell is still open at the end of record: the
    // record goes on on the next line. The cells are read all the same.
    bool split(PaddedView record, char separator);

    std::size_t size() const noexcept { return cells_.size(); }
    // The cell at index; an empty one past the last.
    PaddedView operator[](std::size_t index) const noexcept
    {
        if (index >= cells_.size()) [[unlikely]]
            return emptyCell();
        const Cell& cell = cells_[index];
        return (cell.held ? held_.view() : record_).part(cell.start, cell.size);
    }
    // True when a cell ends in one of the texts, as a cheap first look before
    // reading cells as titles.
    bool anyEndsWith(std::span<const std::string_view> texts) const noexcept;

private:
    static PaddedView emptyCell() noexcept;
    bool splitCells(std::string_view record, char separator);
    // The quoted cell from the quote at record[at], up to the separator after
    // its closing quote; at is left there. False when it is not closed.
    bool addQuoted(std::string_view record, std::size_t& at, char separator);
    void addCell(std::string_view text, std::size_t start, std::size_t end, bool held);

    // Where each cell stands: in the record, or among the unquoted text held here.
    struct Cell {
        std::size_t start;
        std::size_t size;
        bool held;
    };
    PaddedView record_;
    // The text of quoted cells, unquoted, as it is put together, and then held.
    std::string unquoted_;
    PaddedString held_;
    std::vector<Cell> cells_;
};

// The lines of a file put together into records, where a quoted cell spans
// lines. Most records are one line, handed on as they stand; a record of
// several lines is held here, up to kMaxLines, past which it is taken as it is.
class RecordJoiner {
public:
    static constexpr std::size_t kMaxLines = 16;

    // Takes the next line; true when a record is complete, its cells in cells.
    bool add(PaddedView line, char separator, RecordCells& cells);
    // True when a record was still open at the end of the file; its cells in cells.
    bool finish(char separator, RecordCells& cells);
    // True while a record of several lines is being put together.
    bool holding() const noexcept { return heldLines_ > 0; }
    // How many lines the last complete record took.
    std::size_t lineCount() const noexcept { return lineCount_; }

private:
    // The lines held, as they are put together and as they are split.
    std::string lines_;
    PaddedString held_;
    std::size_t heldLines_ = 0;
    std::size_t lineCount_ = 0;
};

// ASCII lower case without blanks, tabs and line breaks: how titles are compared.
std::string titleKey(std::string_view title);

}  // namespace kelvane
