#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "CsvField.h"

namespace kelvane {

// Builds the CSV row of one pin: "Gate-" and the group, number, name,
// "Undefined", "0" and the sequence number, ending in CR LF.
class CsvRowBuilder {
public:
    // The room the row of these fields needs at out: its most bytes and a block,
    // since the row is copied a block at a time.
    static std::size_t capacity(std::string_view group, std::string_view number, std::string_view name)
    {
        return kFixedSize + group.size() + csvFieldCapacity(number.size())
            + csvFieldCapacity(name.size()) + ByteBlock::kSize;
    }

    // Builds the row at out, which has room for capacity() bytes; returns its end.
    static char* buildAt(char* out, std::string_view group, std::string_view number, std::string_view name,
        std::int64_t sequence)
    {
        // Fixed texts go in as whole blocks, their padding overwritten by what follows.
        static constexpr char kGroupPrefix[8] = "Gate-";
        static constexpr char kFixedFields[ByteBlock::kSize] = ",Undefined,0,";
        std::memcpy(out, kGroupPrefix, sizeof kGroupPrefix);
        out += 5;
        // A group is letters only, never quoted.
        out = copyText(out, group);
        *out++ = ',';
        out = writeCsvField(out, number);
        *out++ = ',';
        out = writeCsvField(out, name);
        std::memcpy(out, kFixedFields, sizeof kFixedFields);
        out += 13;
        out = std::to_chars(out, out + kMaxDecimalSize, sequence).ptr;
        std::memcpy(out, "\r\n", 2);
        return out + 2;
    }

    // The row in a buffer kept from row to row, valid until the next call.
    std::string_view build(std::string_view group, std::string_view number, std::string_view name,
        std::int64_t sequence);

private:
    // "Gate-", the commas, ",Undefined,0,", the longest sequence number, CR LF.
    static constexpr std::size_t kMaxDecimalSize = 20;
    static constexpr std::size_t kFixedSize = 5 + 2 + 13 + kMaxDecimalSize + 2;

    static char* copyText(char* out, std::string_view text)
    {
        if (text.size() <= ByteBlock::kSize) {
            ByteBlock::loadShort(text.data(), text.size()).store(out);
            return out + text.size();
        }
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }

    std::string buffer_;
};

}  // namespace kelvane
