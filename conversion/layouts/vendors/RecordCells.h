#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {

// The cells of one record of a spreadsheet's text export, tab- or
// comma-separated. A cell whose first character past its blanks is a double
// quote runs to the closing quote, separators and line breaks and all, a
// doubled quote inside standing for one. Cells are trimmed of blanks, tabs and
// line ends; each is followed by kReadPadding bytes that may be read.
class RecordCells {
public:
    // False when a quoted cell is still open at the end of record: the
    // record goes on on the next line. The cells are read all the same.
    bool split(std::string_view record, char separator);

    std::size_t size() const noexcept { return cells_.size(); }
    // The cell at index; an empty one past the last.
    std::string_view operator[](std::size_t index) const noexcept;

private:
    void addCell(std::size_t start);

    std::string text_;
    std::vector<std::pair<std::size_t, std::size_t>> cells_;
};

// The lines of a file put together into records, where a quoted cell spans
// lines. Most records are one line, handed on as they stand; a record of
// several lines is held here, up to kMaxLines, past which it is taken as it is.
class RecordJoiner {
public:
    static constexpr std::size_t kMaxLines = 16;

    // Takes the next line; true when a record is complete, its cells in cells.
    bool add(std::string_view line, char separator, RecordCells& cells);
    // True when a record was still open at the end of the file; its cells in cells.
    bool finish(char separator, RecordCells& cells);
    // How many lines the last complete record took.
    std::size_t lineCount() const noexcept { return lineCount_; }

private:
    std::string held_;
    std::size_t heldLines_ = 0;
    std::size_t lineCount_ = 0;
};

// ASCII lower case without blanks, tabs and line breaks: how titles are compared.
std::string titleKey(std::string_view title);

}  // namespace kelvane
