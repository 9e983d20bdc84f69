#include "RecordCells.h"

#include "bytes/PaddedArray.h"

#include <algorithm>

#include "bytes/ByteBlock.h"

namespace kelvane {
namespace {

constexpr bool isPadding(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

const PaddedArray<1> kEmptyCell;

}  // namespace

PaddedView RecordCells::emptyCell() noexcept
{
    return kEmptyCell.view(0);
}

bool RecordCells::anyEndsWith(std::span<const std::string_view> texts) const noexcept
{
    for (std::size_t index = 0; index < cells_.size(); ++index) {
        const std::string_view cell = (*this)[index];
        // Most cells end otherwise than every text: told by their last character alone.
        if (cell.empty() || (cell.back() | 0x20) < 'a'
            || !std::any_of(
                texts.begin(), texts.end(), [&](std::string_view text) { return text.back() == cell.back(); }))
            continue;
        for (const std::string_view text : texts) {
            if (cell.ends_with(text))
                return true;
        }
    }
    return false;
}

inline void RecordCells::addCell(std::string_view text, std::size_t start, std::size_t end, bool held)
{
    while (start < end && isPadding(text[start]))
        ++start;
    while (end > start && isPadding(text[end - 1]))
        --end;
    cells_.push_back(Cell{start, end - start, held});
}

bool RecordCells::addQuoted(std::string_view record, std::size_t& at, char separator)
{
    const std::size_t start = unquoted_.size();
    bool closed = false;
    for (++at; at < record.size();) {
        const char c = record[at++];
        if (c != '"') {
            unquoted_.push_back(c);
        } else if (at < record.size() && record[at] == '"') {
            unquoted_.push_back('"');
            ++at;
        } else {
            closed = true;
            break;
        }
    }
    // Whatever stands between the closing quote and the separator belongs to the cell.
    const std::size_t next = std::min(record.find(separator, at), record.size());
    unquoted_.append(record.substr(at, next - at));
    at = next;
    addCell(unquoted_, start, unquoted_.size(), true);
    return closed;
}

bool RecordCells::split(PaddedView record, char separator)
{
    cells_.clear();
    unquoted_.clear();
    record_ = record;
    const bool complete = splitCells(record, separator);
    if (!unquoted_.empty())
        held_.assign(unquoted_);
    return complete;
}

bool RecordCells::splitCells(std::string_view record, char separator)
{
    std::size_t at = 0;
    for (;;) {
        std::size_t first = at;
        while (first < record.size() && record[first] == ' ')
            ++first;
        std::size_t next;
        if (first < record.size() && record[first] == '"') {
            at = first;
            if (!addQuoted(record, at, separator))
                return false;
            next = at < record.size() ? at : std::string_view::npos;
        } else {
            // Cells are a few characters: looked through without a library call.
            std::size_t end = first;
            while (end < record.size() && record[end] != separator)
                ++end;
            next = end < record.size() ? end : std::string_view::npos;
            addCell(record, first, end, false);
        }
        if (next == std::string_view::npos)
            return true;
        at = next + 1;
    }
}

bool RecordJoiner::add(PaddedView line, char separator, RecordCells& cells)
{
    if (heldLines_ == 0) {
        lineCount_ = 1;
        if (cells.split(line, separator))
            return true;
        lines_.assign(line);
        heldLines_ = 1;
        return false;
    }
    lines_.push_back('\n');
    lines_.append(line);
    held_.assign(lines_);
    ++heldLines_;
    if (!cells.split(held_.view(), separator) && heldLines_ < kMaxLines)
        return false;
    lineCount_ = heldLines_;
    heldLines_ = 0;
    return true;
}

bool RecordJoiner::finish(char separator, RecordCells& cells)
{
    if (heldLines_ == 0)
        return false;
    held_.assign(lines_);
    cells.split(held_.view(), separator);
    lineCount_ = heldLines_;
    heldLines_ = 0;
    return true;
}

std::string titleKey(std::string_view title)
{
    std::string key;
    for (const char c : title) {
        if (isPadding(c))
            continue;
        key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return key;
}

}  // namespace kelvane
