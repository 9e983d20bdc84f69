#pragma once

#include <cstdint>
#include <string_view>

#include "CsvRowBuilder.h"
#include "files/TextLineWriter.h"

namespace kelvane {

// The first line of every CSV pin list.
inline constexpr std::u16string_view kCsvHeader = u"Pin Group,Number,Name,Type,Swap,Seq.\r\n";

// Stores CSV rows through a writer: built in place in its buffer where a row
// fits, else field by field, so that a row of any length is never held whole.
// Short rows go into the room left in the writer's buffer, many at once; they are
// the writer's once another row is written in any other way, or the row writer
// goes, also when an error ends the conversion.
class CsvRowWriter {
public:
    explicit CsvRowWriter(TextLineWriter& writer)
        : writer_(writer)
    {
    }
    ~CsvRowWriter() { commitRows(); }
    CsvRowWriter(const CsvRowWriter&) = delete;
    CsvRowWriter& operator=(const CsvRowWriter&) = delete;

    // Always inlined: the row loops call it for every pin, and a call costs more
    // than the short row's few stores.
    [[gnu::always_inline]] void write(PaddedView group, PaddedView number, PaddedView name, std::int64_t sequence)
    {
        if (CsvRowBuilder::isShort(group, number, name)) [[likely]] {
            if (static_cast<std::size_t>(limit_ - next_) < CsvRowBuilder::kShortRowRoom) [[unlikely]]
                takeRoom();
            if (char* const end = CsvRowBuilder::buildShortAt(next_, group, number, name, sequence)) [[likely]] {
                next_ = end;
                return;
            }
        }
        writeAny(group, number, name, sequence);
    }

private:
    // Rows longer than this are written piece by piece; real rows are well under 100 bytes.
    static constexpr std::size_t kInPlaceLimit = 64 * 1024;

    void commitRows() noexcept
    {
        writer_.commit(static_cast<std::size_t>(next_ - start_));
        start_ = next_;
    }
    void takeRoom();
    void writeAny(PaddedView group, PaddedView number, PaddedView name, std::int64_t sequence);
    void writePiecewise(std::string_view group, std::string_view number, std::string_view name, std::int64_t sequence);
    void writeField(std::string_view field);

    TextLineWriter& writer_;
    // The room taken: rows fill [start_, next_), which the writer has yet to be told of.
    char* start_ = nullptr;
    char* next_ = nullptr;
    char* limit_ = nullptr;
};

}  // namespace kelvane
