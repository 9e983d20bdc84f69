#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "bytes/PaddedView.h"

namespace kelvane {

// A checksum of the lines a pass over a file reads, so that a second pass can
// tell it read the same bytes: a file rewritten in place between the passes may
// keep its size and time. Not for hostile collisions, only for a file that moved.
class LineChecksum {
public:
    void add(std::string_view line) noexcept
    {
        mix(line.size());
        std::size_t at = 0;
        for (; at + 8 <= line.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, line.data() + at, 8);
            mix(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, line.data() + at, line.size() - at);
        mix(tail);
    }
    // The same as add(line.text()), the tail read as a whole word from the padding.
    void add(PaddedView line) noexcept
    {
        if constexpr (std::endian::native != std::endian::little) {
            add(line.text());
        } else {
            mix(line.size());
            std::size_t at = 0;
            for (; at + 8 <= line.size(); at += 8) {
                std::uint64_t word;
                std::memcpy(&word, line.data() + at, 8);
                mix(word);
            }
            std::uint64_t tail;
            std::memcpy(&tail, line.data() + at, 8);
            const std::size_t left = line.size() - at;
            mix(left == 0 ? 0 : tail & (~std::uint64_t{0} >> (64 - 8 * left)));
        }
    }
    std::uint64_t value() const noexcept { return state_; }

private:
    void mix(std::uint64_t word) noexcept
    {
        state_ = (state_ ^ word) * 0x9E3779B97F4A7C15ULL;
        state_ ^= state_ >> 29;
    }

    std::uint64_t state_ = 0xCBF29CE484222325ULL;
};

}  // namespace kelvane
