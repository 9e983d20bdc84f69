#include "RecordCells.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "bytes/ByteBlock.h"
#include "bytes/ByteSearch.h"
#include "bytes/PaddedArray.h"
#include "NoteMarks.h"

namespace kelvane {
namespace {

constexpr bool isPadding(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The last bytes of a cell past which anyEndsWith looks further: a letter, any
// byte above the letters, and the ends of note marks ")" and "*".
constexpr std::array<bool, 256> kLooksFurther = [] {
    std::array<bool, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = byte >= 'A' || byte == ')' || byte == '*';
    return table;
}();

const PaddedArray<1> kEmptyCell;

}  // namespace

PaddedView RecordCells::emptyCell() noexcept
{
    return kEmptyCell.view(0);
}

bool RecordCells::anyEndsWith(std::span<const std::string_view> texts) const noexcept
{
    if (endsBelowLetters_)
        return false;
    for (std::size_t index = 0; index < count_; ++index) {
        const Cell& place = cells_[index];
        if (place.size == 0)
            continue;
        // Most pins' cells end in a digit or a dash, which no text and no note
        // mark but ")" and "*" ends in: passed over at that one byte.
        const auto last =
            static_cast<unsigned char>((place.held ? held_.data() : record_.data())[place.start + place.size - 1]);
        if (!kLooksFurther[last])
            continue;
        std::string_view cell = (*this)[index];
        if (mayEndInNoteMark(cell))
            cell = withoutNoteMarks(cell);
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
    if (count_ == cells_.size())
        cells_.resize(std::max<std::size_t>(2 * count_, 16));
    cells_[count_++] = Cell{start, end - start, held};
}

char* RecordCells::heldRoom(std::size_t count)
{
    if (heldCapacity_ - heldSize_ < count) {
        const std::size_t wanted = std::max({heldSize_ + count, 2 * heldCapacity_, std::size_t{256}});
        // A large block grows by being remapped: the text is not held twice meanwhile.
        if (!held_.resize(wanted))
            throw std::bad_alloc();
        heldCapacity_ = wanted;
    }
    return held_.data() + heldSize_;
}

void RecordCells::appendHeld(const char* bytes, std::size_t count)
{
    if (count == 0)
        return;
    std::memcpy(heldRoom(count), bytes, count);
    heldSize_ += count;
    heldPeak_ = std::max(heldPeak_, heldSize_);
}

bool RecordCells::addQuoted(std::string_view record, std::size_t& at, char separator)
{
    bool closed = false;
    while (at < record.size()) {
        const std::size_t quote = findByte(record, at, '"');
        appendHeld(record.data() + at, quote - at);
        at = quote;
        if (at == record.size())
            break;
        ++at;
        if (at < record.size() && record[at] == '"') {
            appendHeld("\"", 1);
            ++at;
        } else {
            closed = true;
            break;
        }
    }
    // Whatever stands between the closing quote and the separator belongs to the cell.
    const std::size_t next = std::min(record.find(separator, at), record.size());
    appendHeld(record.data() + at, next - at);
    at = next;
    addCell(held_.view(0, heldSize_), openStart_, heldSize_, true);
    return closed;
}

bool RecordCells::split(PaddedView record, char separator)
{
    count_ = 0;
    heldSize_ = 0;
    record_ = record;
    endsBelowLetters_ = false;
    if (record.size() < kMaskedSize && separator != ' ' && splitMasked(record, separator))
        return true;
    return splitFrom(record, 0, separator);
}

// Each cell runs from one separator to the next and is trimmed, as splitFrom
// reads a record without quotes, from masks of the whole record.
bool RecordCells::splitMasked(PaddedView record, char separator)
{
    const std::size_t size = record.size();
    std::uint64_t separators = 0;
    std::uint64_t padding = 0;
    std::uint64_t quotes = 0;
    // Bytes past the record's end are read from its padding and masked off.
    for (std::size_t at = 0; at < size; at += ByteBlock::kSize) {
        const ByteBlock block = ByteBlock::load(record, at);
        separators |= std::uint64_t{block.equals(separator).bits()} << at;
        padding |=
            std::uint64_t{(block.equals(' ') | block.equals('\t') | block.equals('\r') | block.equals('\n')).bits()}
            << at;
        quotes |= std::uint64_t{block.equals('"').bits()} << at;
    }
    const std::uint64_t inRecord = (std::uint64_t{1} << size) - 1;
    if ((quotes & inRecord) != 0)
        return false;
    // Text bits not yet given to a cell (a separator is none), and the
    // separators with the record's end.
    std::uint64_t ends = (separators & inRecord) | std::uint64_t{1} << size;
    std::uint64_t text = inRecord & ~padding & ~ends;
    // Whether a cell ends where anyEndsWith would look further, told here from
    // the byte at hand so that most pins' rows need no second look at their cells.
    bool letterEnd = false;
    // Room for the most cells a masked record has, made once: each cell a store.
    if (cells_.size() < kMaskedSize + 1)
        cells_.resize(kMaskedSize + 1);
    Cell* const cells = cells_.data();
    std::size_t count = 0;
    // Each cell takes the text bits below its separator, then the separator goes.
    do {
        const std::uint64_t end = ends & (~ends + 1);
        const std::uint64_t cell = text & (end - 1);
        text ^= cell;
        ends ^= end;
        if (cell == 0) {
            cells[count++] = Cell{static_cast<std::size_t>(std::countr_zero(end)), 0, false};
        } else {
            const auto first = static_cast<std::size_t>(std::countr_zero(cell));
            const auto last = static_cast<std::size_t>(std::bit_width(cell)) - 1;
            cells[count++] = Cell{first, last + 1 - first, false};
            letterEnd |= kLooksFurther[static_cast<unsigned char>(record[last])];
        }
    } while (ends != 0);
    count_ = count;
    endsBelowLetters_ = !letterEnd;
    return true;
}

bool RecordCells::extend(PaddedView line, char separator)
{
    // The open cell is read again from its start, with the LF that joins the lines.
    --count_;
    endsBelowLetters_ = false;
    appendHeld("\n", 1);
    record_ = line;
    std::size_t at = 0;
    if (!addQuoted(line, at, separator)) {
        holdRecordCells();
        return false;
    }
    return at >= line.size() || splitFrom(line, at + 1, separator);
}

void RecordCells::holdRecordCells()
{
    std::size_t plain = 0;
    const std::span<Cell> cells(cells_.data(), count_);
    for (const Cell& cell : cells)
        plain += cell.held ? 0 : cell.size;
    if (plain > 0) {
        // They go before the open cell's text, which is moved up to make room.
        const std::size_t openSize = heldSize_ - openStart_;
        heldRoom(plain);
        std::memmove(held_.data() + openStart_ + plain, held_.data() + openStart_, openSize);
        std::size_t to = openStart_;
        for (Cell& cell : cells) {
            if (cell.held) {
                if (cell.start >= openStart_)
                    cell.start += plain;
                continue;
            }
            std::memcpy(held_.data() + to, record_.data() + cell.start, cell.size);
            cell.start = to;
            cell.held = true;
            to += cell.size;
        }
        openStart_ += plain;
        heldSize_ += plain;
        heldPeak_ = std::max(heldPeak_, heldSize_);
    }
    record_ = PaddedView();
}

bool RecordCells::splitFrom(std::string_view record, std::size_t at, char separator)
{
    for (;;) {
        std::size_t first = at;
        while (first < record.size() && record[first] == ' ')
            ++first;
        std::size_t next;
        if (first < record.size() && record[first] == '"') {
            at = first + 1;
            openStart_ = heldSize_;
            ++quotesOpened_;
            if (!addQuoted(record, at, separator)) {
                holdRecordCells();
                return false;
            }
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
        leftOpen_ = false;
        if (cells.split(line, separator))
            return true;
        heldLines_ = 1;
        openCellLines_ = 1;
        return false;
    }
    ++heldLines_;
    const std::size_t opened = cells.quotesOpened();
    const bool closed = cells.extend(line, separator);
    // Each cell of a title may span lines: a row of many such cells is longer
    // than any one of them may be.
    openCellLines_ = cells.quotesOpened() == opened ? openCellLines_ + 1 : 1;
    if (!closed && openCellLines_ < kMaxLines && heldLines_ < kMaxRecordLines)
        return false;
    leftOpen_ = !closed;
    lineCount_ = heldLines_;
    heldLines_ = 0;
    return true;
}

bool RecordJoiner::finish(RecordCells& /*cells*/)
{
    if (heldLines_ == 0)
        return false;
    // The cells stand as the last line left them, the open cell running to the end.
    leftOpen_ = true;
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
