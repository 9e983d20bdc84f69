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

    void write(std::string_view group, std::string_view number, std::string_view name, std::int64_t sequence)
    {
        const std::size_t room = CsvRowBuilder::capacity(group, number, name);
        if (room <= kInPlaceLimit) {
            if (char* const out = writer_.reserve(room)) {
                writer_.commit(static_cast<std::size_t>(CsvRowBuilder::buildAt(out, group, number, name, sequence) - out));
                return;
            }
        }
        writePiecewise(group, number, name, sequence);
    }

private:
    // Rows longer than this are written piece by piece; real rows are well under 100 bytes.
    static constexpr std::size_t kInPlaceLimit = 64 * 1024;

    void writePiecewise(std::string_view group, std::string_view number, std::string_view name,
        std::int64_t sequence);
    void writeField(std::string_view field);

    TextLineWriter& writer_;
};

}  // namespace kelvane
