/*
 * Writes and reads the snapshot file that carries a workbook's sheets from the .xls reader's
 * process back to this one. snapshotHeader and snapshotSheet build the file's pieces as byte
 * strings, and the writer has to emit the header and then one block per name, in the same order.
 * The SheetSnapshot constructor walks the file once: it reads every name and records each sheet's
 * offset and length without reading its cells. readSheet later reads just that one block and
 * rebuilds its rows. Every length is measured against the size taken at construction, so a damaged
 * length raises SpreadsheetError instead of reading past the end.
 */
#include "SheetSnapshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "SpreadsheetError.h"
#include "files/ShellQuote.h"

namespace kelvane::sheets {
namespace {

// Every message in this file starts with this prefix, so it names which output is damaged.
const std::string kWhose = "the .xls reader's output ";

template <typename Number>
void appendNumber(std::string& out, Number number)
{
    // Copies the number's bytes as they sit in memory, at their native width and byte order, which
    // Cursor::number copies back the same way.
    out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void appendText(std::string& out, const std::string& text)
{
    // A text is its u32 length followed by its bytes, with no terminator.
    appendNumber(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads the bytes in order, each piece checked against the bytes left.
class Cursor {
public:
    explicit Cursor(std::string_view bytes)
        : bytes_(bytes)
    {
    }

    bool atEnd() const { return bytes_.empty(); }

    template <typename Number>
    Number number()
    {
        // The size is checked before the copy, and memcpy is used rather than a cast because the
        // bytes may not be aligned for Number.
        if (bytes_.size() < sizeof(Number))
            throw SpreadsheetError(kWhose + "is cut short");
        Number value;
        std::memcpy(&value, bytes_.data(), sizeof value);
        bytes_.remove_prefix(sizeof value);
        return value;
    }

    std::string_view text()
    {
        // The view returned points into the cursor's bytes, so it is valid only while they live;
        // readSheet copies each one into a std::string.
        const auto length = number<std::uint32_t>();
        if (length > bytes_.size())
            throw SpreadsheetError(kWhose + "has a length past its end");
        const std::string_view text = bytes_.substr(0, length);
        bytes_.remove_prefix(length);
        return text;
    }

private:
    std::string_view bytes_;
};

// pread may return fewer bytes than asked, so the loop continues from where it stopped and retries
// on EINTR. A return of 0 means the file ended before length bytes were read.
std::string readAt(int fd, std::uint64_t offset, std::uint64_t length)
{
    // The whole length is allocated up front; the constructor checks length against the file's
    // size before any call.
    std::string bytes(length, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw std::system_error(errno, std::generic_category(), "the .xls reader's output");
        if (count == 0)
            throw SpreadsheetError(kWhose + "is cut short");
        done += static_cast<std::size_t>(count);
    }
    return bytes;
}

std::uint64_t fileSize(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw std::system_error(errno, std::generic_category(), "the .xls reader's output");
    return static_cast<std::uint64_t>(status.st_size);
}

}  // namespace

// Example: names {"A", "Pins"} give the u32 count 2, then 1 and "A", then 4 and "Pins", which is 4
// + 5 + 8 = 17 bytes.
std::string snapshotHeader(const std::vector<std::string>& names)
{
    std::string out;
    appendNumber(out, static_cast<std::uint32_t>(names.size()));
    for (const std::string& name : names)
        appendText(out, name);
    return out;
}

// The cells are built first so their total length can be written before them. Each cell repeats
// its row index. Example: text "x" in row 2, column 1 takes 4 + 4 + 4 + 1 = 13 bytes, so the block
// is the u64 13 followed by those 13 bytes.
std::string snapshotSheet(const Sheet& sheet)
{
    std::string cells;
    for (const SheetRow& row : sheet.rows) {
        for (const SheetCell& cell : row.cells) {
            appendNumber(cells, row.index);
            appendNumber(cells, cell.column);
            appendText(cells, cell.text);
        }
    }
    std::string out;
    appendNumber(out, static_cast<std::uint64_t>(cells.size()));
    return out + cells;
}

SheetSnapshot::SheetSnapshot(int fd)
    : fd_(fd)
{
    const std::uint64_t size = fileSize(fd);
    std::uint64_t offset = 0;
    // Compares length with the bytes left, size - offset, which cannot underflow because offset
    // only grows past this check. The offset is advanced and then the bytes are read.
    const auto take = [&](std::uint64_t length, const char* fault) {
        if (length > size - offset)
            throw SpreadsheetError(kWhose + fault);
        offset += length;
        return readAt(fd, offset - length, length);
    };
    // zero carries only the type: its size decides how many bytes to take and how to decode them.
    const auto number = [&](auto zero) {
        return Cursor(take(sizeof zero, "is cut short")).template number<decltype(zero)>();
    };
    // Example: a 100-byte file can name at most 100 / 12 = 8 sheets, so a huge count fails before
    // the loops run.
    const std::uint32_t sheets = number(std::uint32_t{});
    // Each sheet takes at least its name's length and its cells' length.
    if (sheets > size / (sizeof(std::uint32_t) + sizeof(std::uint64_t)))
        throw SpreadsheetError(kWhose + "names " + std::to_string(sheets) + " sheets, more than it holds");
    for (std::uint32_t index = 0; index < sheets; ++index)
        names_.push_back(take(number(std::uint32_t{}), "has a length past its end"));
    // Only each block's place is recorded here. The offset skips past the cells, which readSheet
    // reads on demand.
    for (std::uint32_t index = 0; index < sheets; ++index) {
        const std::uint64_t length = number(std::uint64_t{});
        if (length > size - offset)
            throw SpreadsheetError(kWhose + "has a length past its end");
        blocks_.push_back(Block{offset, length});
        offset += length;
    }
    // The file must end exactly where the last block does.
    if (offset != size)
        throw SpreadsheetError(kWhose + "has bytes after its last sheet");
}

// at() raises std::out_of_range for a bad index. Consecutive cells with the same row index are
// grouped into one SheetRow; column order within a row is taken as written.
Sheet SheetSnapshot::readSheet(std::size_t index) const
{
    Sheet sheet{names_.at(index), {}};
    const Block block = blocks_.at(index);
    const std::string bytes = readAt(fd_, block.offset, block.length);
    Cursor cursor(bytes);
    while (!cursor.atEnd()) {
        const auto row = cursor.number<std::uint32_t>();
        const auto column = cursor.number<std::uint32_t>();
        std::string text(cursor.text());
        // Rows may repeat but never go back. Example: rows 0, 0, 3 give two SheetRows, and a row 1
        // after the 3 is refused.
        if (!sheet.rows.empty() && row < sheet.rows.back().index)
            throw SpreadsheetError(kWhose + "has rows out of order in sheet " + shellQuoteAlways(sheet.name));
        if (sheet.rows.empty() || row != sheet.rows.back().index)
            sheet.rows.push_back(SheetRow{row, {}});
        sheet.rows.back().cells.push_back(SheetCell{column, std::move(text)});
    }
    return sheet;
}

}  // namespace kelvane::sheets
