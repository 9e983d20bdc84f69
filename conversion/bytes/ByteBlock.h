#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "PaddedView.h"

#ifdef KELVANE_SSE2
#include <emmintrin.h>
#endif

namespace kelvane {

#ifdef KELVANE_SSE2
// Each byte value sixteen times over. Tests against a byte read it from here, in
// the test's own instruction: built from the byte instead, as GCC does for AVX2,
// it takes three more, and again for every row, since the row loop's rare calls
// keep it out of a register.
struct ByteFills {
    alignas(16) unsigned char blocks[256][16];
};
extern const ByteFills kByteFills;
#endif

// Sixteen bytes of text, tested side by side. A test gives a block that is 0xFF
// where it holds and 0 elsewhere; bits() turns that into bit i for byte i.
class ByteBlock {
public:
    static constexpr std::size_t kSize = 16;

    // The 16 bytes at from.
    static ByteBlock load(const char* from)
    {
        ByteBlock block;
#ifdef KELVANE_SSE2
        block.bytes_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
#else
        std::memcpy(block.bytes_, from, kSize);
#endif
        return block;
    }

    // The 16 bytes at text[at], for at no further than a block past the text's
    // end: the rest may lie in its padding.
    static ByteBlock load(PaddedView text, std::size_t at)
    {
        return load(text.data() + at);
    }

    // The count (at most 16) bytes at from, then zeros. Not a byte past them is
    // read, so that text at the very end of its memory can be taken in one block.
    static ByteBlock loadShort(const char* from, std::size_t count)
    {
        ByteBlock block;
#ifdef KELVANE_SSE2
        // Two overlapping loads, shifted into place, as short copies are done.
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        if (count == kSize) {
            return load(from);
        } else if (count > 8) {
            std::memcpy(&low, from, 8);
            std::memcpy(&high, from + count - 8, 8);
            high >>= 8 * (kSize - count);
        } else if (count >= 4) {
            std::uint32_t first;
            std::uint32_t last;
            std::memcpy(&first, from, 4);
            std::memcpy(&last, from + count - 4, 4);
            low = first | static_cast<std::uint64_t>(last) << (8 * (count - 4));
        } else if (count > 0) {
            const auto byte = [from](std::size_t at) {
                return static_cast<std::uint64_t>(static_cast<unsigned char>(from[at])) << (8 * at);
            };
            low = byte(0) | byte(count / 2) | byte(count - 1);
        }
        block.bytes_ = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
#else
        std::memset(block.bytes_, 0, kSize);
        std::memcpy(block.bytes_, from, count);
#endif
        return block;
    }

    // Sixteen times the byte c.
    static ByteBlock filled(char c)
    {
        ByteBlock block;
#ifdef KELVANE_SSE2
        block.bytes_ = _mm_set1_epi8(c);
#else
        std::memset(block.bytes_, static_cast<unsigned char>(c), kSize);
#endif
        return block;
    }

    // All 16 bytes, also those past the text they were loaded from.
    void store(char* to) const
    {
#ifdef KELVANE_SSE2
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes_);
#else
        std::memcpy(to, bytes_, kSize);
#endif
    }

    ByteBlock equals(char c) const
    {
        ByteBlock result;
#ifdef KELVANE_SSE2
        result.bytes_ = _mm_cmpeq_epi8(
            bytes_, _mm_load_si128(reinterpret_cast<const __m128i*>(kByteFills.blocks[static_cast<unsigned char>(c)])));
#else
        for (std::size_t i = 0; i < kSize; ++i)
            result.bytes_[i] = bytes_[i] == static_cast<unsigned char>(c) ? 0xFF : 0;
#endif
        return result;
    }

    ByteBlock equals(const ByteBlock& other) const
    {
        ByteBlock result;
#ifdef KELVANE_SSE2
        result.bytes_ = _mm_cmpeq_epi8(bytes_, other.bytes_);
#else
        for (std::size_t i = 0; i < kSize; ++i)
            result.bytes_[i] = bytes_[i] == other.bytes_[i] ? 0xFF : 0;
#endif
        return result;
    }

    ByteBlock operator|(const ByteBlock& other) const
    {
        ByteBlock result;
#ifdef KELVANE_SSE2
        result.bytes_ = _mm_or_si128(bytes_, other.bytes_);
#else
        for (std::size_t i = 0; i < kSize; ++i)
            result.bytes_[i] = bytes_[i] | other.bytes_[i];
#endif
        return result;
    }

    // Bit i set where byte i has its top bit set: where a test held.
    unsigned bits() const
    {
#ifdef KELVANE_SSE2
        return static_cast<unsigned>(_mm_movemask_epi8(bytes_));
#else
        unsigned mask = 0;
        for (std::size_t i = 0; i < kSize; ++i)
            mask |= static_cast<unsigned>(bytes_[i] >> 7) << i;
        return mask;
#endif
    }

private:
#ifdef KELVANE_SSE2
    __m128i bytes_;
#else
    unsigned char bytes_[kSize];
#endif
};

// Bits below count (at most 16) set: the bytes of a block that belong to a text
// of count bytes.
constexpr unsigned lowBits(std::size_t count)
{
    return (1u << count) - 1;
}

static_assert(kReadPadding >= 2 * ByteBlock::kSize, "a short text is looked at as two blocks");

}  // namespace kelvane
