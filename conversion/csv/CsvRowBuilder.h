#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "CsvField.h"
#include "bytes/PaddedString.h"
#include "bytes/PaddedView.h"

namespace kelvane {

// Builds the CSV row of one pin: "Gate-" and the group, number, name,
// "Undefined", "0" and the sequence number, ending in CR LF.
class CsvRowBuilder {
public:
    // The room the row of these fields needs at out: its most bytes and a block,
    // since the row is copied a block at a time.
    static std::size_t capacity(std::string_view group, std::string_view number, std::string_view name)
    {
        return kFixedSize + group.size() + csvFieldCapacity(number.size()) + csvFieldCapacity(name.size())
            + ByteBlock::kSize;
    }

    // Builds the row at out, which has room for capacity() bytes; returns its end.
    static char* buildAt(char* out, PaddedView group, PaddedView number, PaddedView name, std::int64_t sequence)
    {
        if (isShort(group, number, name)) {
            if (char* const end = buildShortAt(out, group, number, name, sequence))
                return end;
        }
        return buildAnyAt(out, group, number, name, sequence);
    }

    // Most rows: fields short enough to be copied as one or two blocks (group
    // and number shorter than a block, the name shorter than two), in a row that
    // needs no more room than kShortRowRoom.
    static bool isShort(PaddedView group, PaddedView number, PaddedView name)
    {
        // Sizes below 16 have no bit above the fourth: one test for all three.
        return (group.size() | number.size() | (name.size() >> 1)) < ByteBlock::kSize;
    }
    static constexpr std::size_t kShortRowRoom = 128;

    // The short row at out, which has room for kShortRowRoom bytes, as for
    // buildAt; nullptr, with the room written to, when a field needs quotes.
    [[gnu::always_inline]] static char* buildShortAt(
        char* out, PaddedView group, PaddedView number, PaddedView name, std::int64_t sequence)
    {
        std::memcpy(out, kGroupPrefix, sizeof kGroupPrefix);
        out += 5;
        ByteBlock::load(group, 0).store(out);
        out += group.size();
        *out++ = ',';
        const ByteBlock numberBlock = ByteBlock::load(number, 0);
        numberBlock.store(out);
        unsigned quoting = csvQuotingBytes(numberBlock) & lowBits(number.size());
        out += number.size();
        *out++ = ',';
        const ByteBlock nameStart = ByteBlock::load(name, 0);
        nameStart.store(out);
        if (name.size() <= ByteBlock::kSize) {
            quoting |= csvQuotingBytes(nameStart) & lowBits(name.size());
        } else {
            const ByteBlock nameEnd = ByteBlock::load(name, ByteBlock::kSize);
            nameEnd.store(out + ByteBlock::kSize);
            quoting |=
                csvQuotingBytes(nameStart) | (csvQuotingBytes(nameEnd) & lowBits(name.size() - ByteBlock::kSize));
        }
        if (quoting != 0) [[unlikely]]
            return nullptr;
        return putRowEnd(out + name.size(), sequence);
    }

    // What follows the name: ",Undefined,0,", the sequence number (at most 20
    // characters) and CR LF, at out, which has room for kRowEndRoom bytes;
    // returns the end of the row.
    static constexpr std::size_t kRowEndRoom = 13 + 20 + 2;
    [[gnu::always_inline]] static char* putRowEnd(char* out, std::int64_t sequence)
    {
        std::memcpy(out, kFixedFields, sizeof kFixedFields);
        out = putSequence(out + 13, sequence);
        std::memcpy(out, "\r\n", 2);
        return out + 2;
    }

    // The row in a buffer kept from row to row, valid until the next call.
    std::string_view build(
        std::string_view group, std::string_view number, std::string_view name, std::int64_t sequence);

private:
    static constexpr std::size_t kMaxDecimalSize = 20;
    // "Gate-", the commas and the row's end.
    static constexpr std::size_t kFixedSize = 5 + 2 + kRowEndRoom;

    // Fixed texts go in as whole words and blocks, their padding overwritten by what follows.
    static constexpr char kGroupPrefix[8] = "Gate-";
    static constexpr char kFixedFields[ByteBlock::kSize] = ",Undefined,0,";

    // Any row, its fields quoted where they need it.
    static char* buildAnyAt(char* out, PaddedView group, PaddedView number, PaddedView name, std::int64_t sequence);

    [[gnu::always_inline]] static char* putSequence(char* out, std::int64_t sequence)
    {
        // Most groups are shorter than a hundred pins.
        static constexpr char kDigitPairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        if (sequence >= 0 && sequence < 10) {
            *out = static_cast<char>('0' + sequence);
            return out + 1;
        }
        if (sequence >= 0 && sequence < 100) {
            std::memcpy(out, kDigitPairs + 2 * sequence, 2);
            return out + 2;
        }
        return std::to_chars(out, out + kMaxDecimalSize, sequence).ptr;
    }

    PaddedString fields_[3];
    std::string buffer_;
};

}  // namespace kelvane
