#pragma once

#include <cstddef>
#include <string_view>

#include "bytes/ByteBlock.h"
#include "bytes/PaddedView.h"

namespace kelvane {

// The most characters writeCsvField writes for a field of fieldSize characters;
// the bytes past what it writes, up to a block, may be overwritten too.
constexpr std::size_t csvFieldCapacity(std::size_t fieldSize)
{
    return 2 * fieldSize + 2;
}

// Bits of the block's bytes that make a field quoted: comma, double quote, CR.
inline unsigned csvQuotingBytes(const ByteBlock& block)
{
    return (block.equals(',') | block.equals('"') | block.equals('\r')).bits();
}

// Writes the quoted form of a field at out; returns the end of what was written.
char* writeQuotedCsvField(char* out, std::string_view field);

// Writes the field as is, or, when it holds a comma, a double quote or a CR, as
// one quoted field with its quotes doubled, so the row keeps its six fields.
// out needs room for csvFieldCapacity(field.size()) bytes and a block more.
// Returns the end of what was written.
inline char* writeCsvField(char* out, PaddedView field)
{
    // Copied as is while looking, a block at a time: quoting is rare.
    const std::size_t size = field.size();
    unsigned quoting = 0;
    for (std::size_t done = 0; done < size; done += ByteBlock::kSize) {
        const ByteBlock block = ByteBlock::load(field, done);
        block.store(out + done);
        const std::size_t count = size - done;
        quoting |= csvQuotingBytes(block) & (count < ByteBlock::kSize ? lowBits(count) : lowBits(ByteBlock::kSize));
    }
    return quoting == 0 ? out + size : writeQuotedCsvField(out, field);
}

// True for a field that writeCsvField quotes.
bool csvFieldNeedsQuotes(std::string_view field);

}  // namespace kelvane
