#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

// Builds the CSV row of one pin: "Gate-" and the group, number, name,
// "Undefined", "0" and the sequence number, ending in CR LF.
class CsvRowBuilder {
public:
    // The most bytes the row of these fields takes.
    static std::size_t capacity(std::string_view group, std::string_view number, std::string_view name);
    // Builds the row at out, which has room for capacity() bytes; returns its end.
    static char* buildAt(char* out, std::string_view group, std::string_view number, std::string_view name,
        std::int64_t sequence);

    // The row in a buffer kept from row to row, valid until the next call.
    std::string_view build(std::string_view group, std::string_view number, std::string_view name,
        std::int64_t sequence);

private:
    std::string buffer_;
};

}  // namespace kelvane
