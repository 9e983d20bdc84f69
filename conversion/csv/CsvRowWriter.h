#pragma once

#include <cstdint>
#include <string_view>

#include "CsvRowBuilder.h"
#include "files/TextLineWriter.h"

namespace kelvane {

// Stores CSV rows through a writer: built in place in its buffer where a row
// fits, else field by field, so that a row of any length is never held whole.
class CsvRowWriter {
public:
    explicit CsvRowWriter(TextLineWriter& writer) : writer_(writer) {}

    // Each field is followed by kReadPadding bytes that may be read.
    void write(std::string_view group, std::string_view number, std::string_view name, std::int64_t sequence)
    {
        if (CsvRowBuilder::isShort(group, number, name)) [[likely]] {
            char* const out = writer_.reserve(CsvRowBuilder::kShortRowRoom);
            if (char* const end = CsvRowBuilder::buildShortAt(out, group, number, name, sequence)) [[likely]] {
                writer_.commit(static_cast<std::size_t>(end - out));
                return;
            }
        }
        writeAny(group, number, name, sequence);
    }

private:
    // Rows longer than this are written piece by piece; real rows are well under 100 bytes.
    static constexpr std::size_t kInPlaceLimit = 64 * 1024;

    void writeAny(std::string_view group, std::string_view number, std::string_view name, std::int64_t sequence);
    void writePiecewise(std::string_view group, std::string_view number, std::string_view name,
        std::int64_t sequence);
    void writeField(std::string_view field);

    TextLineWriter& writer_;
};

}  // namespace kelvane
