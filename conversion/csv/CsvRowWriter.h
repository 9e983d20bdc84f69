#pragma once

#include <cstdint>
#include <string_view>

namespace kelvane {

class TextLineWriter;

// Stores CSV rows through a writer: built in place in its buffer where a row
// fits, else field by field, so that a row of any length is never held whole.
class CsvRowWriter {
public:
    explicit CsvRowWriter(TextLineWriter& writer) : writer_(writer) {}

    void write(std::string_view group, std::string_view number, std::string_view name, std::int64_t sequence);

private:
    void writePiecewise(std::string_view group, std::string_view number, std::string_view name,
        std::int64_t sequence);
    void writeField(std::string_view field);

    TextLineWriter& writer_;
};

}  // namespace kelvane
