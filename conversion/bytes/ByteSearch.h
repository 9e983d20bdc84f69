#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#include "ByteBlock.h"

namespace kelvane {

// Searches of short texts, a block at a time and without a library call; they
// read no byte past the text's end.

// Index of the first byte of text at or after from that test holds for, or
// text.size(). test takes a block and gives the bits of its bytes that match.
template <class Test>
std::size_t findInBlocks(std::string_view text, std::size_t from, Test test)
{
    for (; from + ByteBlock::kSize <= text.size(); from += ByteBlock::kSize) {
        if (const unsigned hits = test(ByteBlock::load(text.data() + from)))
            return from + static_cast<std::size_t>(std::countr_zero(hits));
    }
    if (from < text.size()) {
        const std::size_t count = text.size() - from;
        if (const unsigned hits = test(ByteBlock::loadShort(text.data() + from, count)) & lowBits(count))
            return from + static_cast<std::size_t>(std::countr_zero(hits));
    }
    return text.size();
}

inline std::size_t findByte(std::string_view text, std::size_t from, char c)
{
    return findInBlocks(text, from, [c](const ByteBlock& block) { return block.equals(c).bits(); });
}

inline std::size_t findByteOtherThan(std::string_view text, std::size_t from, char c)
{
    return findInBlocks(text, from, [c](const ByteBlock& block) { return ~block.equals(c).bits() & 0xFFFF; });
}

// Where the bytes a test holds for stand in a text, found one after another
// from a block that is looked at once: for texts with many of them, such as the
// separators of a row.
template <class Test>
class BytePositions {
public:
    BytePositions(std::string_view text, Test test)
        : text_(text)
        , test_(test)
    {
    }

    // The first position at or after from, or the text's size; from never goes back.
    std::size_t next(std::size_t from)
    {
        for (;;) {
            if (from - blockStart_ < ByteBlock::kSize) {
                if (const unsigned hits = bits_ & ~lowBits(from - blockStart_))
                    return blockStart_ + static_cast<std::size_t>(std::countr_zero(hits));
                from = blockStart_ + ByteBlock::kSize;
            }
            if (from >= text_.size())
                return text_.size();
            const std::size_t count = text_.size() - from;
            blockStart_ = from;
            bits_ = count >= ByteBlock::kSize
                ? test_(ByteBlock::load(text_.data() + from))
                : test_(ByteBlock::loadShort(text_.data() + from, count)) & lowBits(count);
        }
    }

private:
    std::string_view text_;
    Test test_;
    // The block looked at last, which starts at blockStart_; none at first.
    std::size_t blockStart_ = static_cast<std::size_t>(-1) / 2;
    unsigned bits_ = 0;
};

}  // namespace kelvane
