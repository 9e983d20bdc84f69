#include "RecordCells.h"

#include "bytes/ByteBlock.h"

namespace kelvane {
namespace {

constexpr bool isPadding(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const std::string kEmptyCell(kReadPadding + 1, '\0');

}  // namespace

std::string_view RecordCells::operator[](std::size_t index) const noexcept
{
    if (index >= cells_.size())
        return std::string_view(kEmptyCell.data(), 0);
    const auto [start, size] = cells_[index];
    return std::string_view(text_.data() + start, size);
}

void RecordCells::addCell(std::size_t start)
{
    std::size_t end = text_.size();
    while (start < end && isPadding(text_[start]))
        ++start;
    while (end > start && isPadding(text_[end - 1]))
        --end;
    cells_.emplace_back(start, end - start);
    text_.resize(end);
    text_.append(kReadPadding, '\0');
}

bool RecordCells::split(std::string_view record, char separator)
{
    text_.clear();
    cells_.clear();
    std::size_t at = 0;
    bool closed = true;
    for (;;) {
        const std::size_t start = text_.size();
        std::size_t first = at;
        while (first < record.size() && record[first] == ' ')
            ++first;
        if (first < record.size() && record[first] == '"') {
            // Quoted: up to the closing quote, then whatever stands before the separator.
            at = first + 1;
            closed = false;
            while (at < record.size()) {
                const char c = record[at++];
                if (c != '"') {
                    text_.push_back(c);
                } else if (at < record.size() && record[at] == '"') {
                    text_.push_back('"');
                    ++at;
                } else {
                    closed = true;
                    break;
                }
            }
        }
        const std::size_t next = record.find(separator, at);
        const std::size_t end = next == std::string_view::npos ? record.size() : next;
        if (end > at)
            text_.append(record.substr(at, end - at));
        addCell(start);
        if (next == std::string_view::npos || !closed)
            return closed;
        at = next + 1;
    }
}

bool RecordJoiner::add(std::string_view line, char separator, RecordCells& cells)
{
    if (heldLines_ == 0) {
        lineCount_ = 1;
        if (cells.split(line, separator))
            return true;
        held_.assign(line);
        heldLines_ = 1;
        return false;
    }
    held_.push_back('\n');
    held_.append(line);
    ++heldLines_;
    if (!cells.split(held_, separator) && heldLines_ < kMaxLines)
        return false;
    lineCount_ = heldLines_;
    heldLines_ = 0;
    return true;
}

bool RecordJoiner::finish(char separator, RecordCells& cells)
{
    if (heldLines_ == 0)
        return false;
    cells.split(held_, separator);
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
