#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/PaddedBuffer.h"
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
    RecordCells() = default;
    RecordCells(const RecordCells&) = delete;
    RecordCells& operator=(const RecordCells&) = delete;

    // False when a quoted cell is still open at the end of record: the
    // record goes on on the next line. The cells are read all the same.
    bool split(PaddedView record, char separator);
    // Goes on with the next line of a record whose quoted cell split or extend
    // left open, as if the lines were one record joined by an LF; the same
    // result. Each line is looked at once, however many the record takes.
    bool extend(PaddedView line, char separator);

    std::size_t size() const noexcept { return count_; }
    // The cell at index; an empty one past the last.
    PaddedView operator[](std::size_t index) const noexcept
    {
        if (index >= count_) [[unlikely]]
            return emptyCell();
        const Cell& cell = cells_[index];
        return (cell.held ? held_.view(0, heldSize_) : record_).part(cell.start, cell.size);
    }
    // True when a cell ends in one of the texts, each ending in a letter, before
    // any note marks, as a cheap first look before reading cells as titles.
    bool anyEndsWith(std::span<const std::string_view> texts) const noexcept;
    // The most bytes of text held at once so far, quoted cells and the cells of
    // a record's earlier lines, for the tests of a record's memory.
    std::size_t heldPeak() const noexcept { return heldPeak_; }
    // How many quoted cells have opened, counted over every split and extend.
    std::size_t quotesOpened() const noexcept { return quotesOpened_; }

private:
    static PaddedView emptyCell() noexcept;
    // Records shorter than this, most of them, are looked at whole.
    static constexpr std::size_t kMaskedSize = 64;
    // False, with no cell added, for a record with a quote.
    bool splitMasked(PaddedView record, char separator);
    bool splitFrom(std::string_view record, std::size_t at, char separator);
    // Reads on in the quoted cell that starts at openStart_ in the held text,
    // from record[at] up to the separator after its closing quote; at is left
    // there. False when it is not closed.
    bool addQuoted(std::string_view record, std::size_t& at, char separator);
    void addCell(std::string_view text, std::size_t start, std::size_t end, bool held);
    // The cells that point into the record moved into the held text, before
    // the open cell's, for a record that goes on on the next line.
    void holdRecordCells();
    void appendHeld(const char* bytes, std::size_t count);
    char* heldRoom(std::size_t count);

    // Where each cell stands: in the record, or among the text held here.
    struct Cell {
        std::size_t start;
        std::size_t size;
        bool held;
    };
    PaddedView record_;
    // Quoted cells unquoted, and the cells of a record's earlier lines: grown
    // in place, so that a long cell is never held twice.
    PaddedBuffer held_;
    std::size_t heldSize_ = 0;
    std::size_t heldCapacity_ = 0;
    std::size_t heldPeak_ = 0;
    // Where the text of the quoted cell still open starts in the held text.
    std::size_t openStart_ = 0;
    std::size_t quotesOpened_ = 0;
    // The cells are the first count_; the rest is room kept from record to record.
    std::vector<Cell> cells_;
    std::size_t count_ = 0;
    // True when a record split from masks has no cell that ends in a letter, a
    // byte above them, ")" or "*": no cell then ends as anyEndsWith asks.
    bool endsBelowLetters_ = false;
};

// The lines of a file put together into records, where a quoted cell spans
// lines. Most records are one line, handed on as they stand; a record of
// several lines is put together in the cells, each cell up to kMaxLines and the
// record up to kMaxRecordLines, past which it is taken as it is.
class RecordJoiner {
public:
    static constexpr std::size_t kMaxLines = 16;
    static constexpr std::size_t kMaxRecordLines = 4 * kMaxLines;

    // Takes the next line; true when a record is complete, its cells in cells.
    bool add(PaddedView line, char separator, RecordCells& cells);
    // True when a record was still open at the end of the file; its cells in cells.
    bool finish(RecordCells& cells);
    // True while a record of several lines is being put together.
    bool holding() const noexcept { return heldLines_ > 0; }
    // How many lines the last complete record took.
    std::size_t lineCount() const noexcept { return lineCount_; }
    // True when the last complete record was taken with a quoted cell still
    // open: at kMaxLines or kMaxRecordLines, or at the end of the file.
    bool leftOpen() const noexcept { return leftOpen_; }

private:
    std::size_t heldLines_ = 0;
    std::size_t openCellLines_ = 0;
    std::size_t lineCount_ = 0;
    bool leftOpen_ = false;
};

// ASCII lower case without blanks, tabs and line breaks: how titles are compared.
std::string titleKey(std::string_view title);

}  // namespace kelvane
