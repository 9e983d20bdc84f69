#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <string>

#include "bytes/ByteBlock.h"

namespace kelvane {
namespace {

// What bits() gives for a block whose byte i is a[i] compared with b[i].
unsigned sameBits(const unsigned char* a, const unsigned char* b)
{
    unsigned bits = 0;
    for (std::size_t i = 0; i < ByteBlock::kSize; ++i)
        bits |= (a[i] == b[i] ? 1u : 0u) << i;
    return bits;
}

// Blocks of random bytes, the ones with the top bit set among them, each tested
// against a byte that it holds in some places: the blocks of either build give
// what a byte-by-byte look gives.
TEST(ByteBlock, TestsAgreeWithLookingAtEachByte)
{
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        unsigned char bytes[ByteBlock::kSize];
        unsigned char others[ByteBlock::kSize];
        // Few distinct values, so that equal bytes are common.
        for (std::size_t i = 0; i < ByteBlock::kSize; ++i) {
            bytes[i] = static_cast<unsigned char>(0x7E + random() % 4);
            others[i] = static_cast<unsigned char>(0x7E + random() % 4);
        }
        const char c = static_cast<char>(bytes[random() % ByteBlock::kSize]);
        unsigned char fill[ByteBlock::kSize];
        for (auto& byte : fill)
            byte = static_cast<unsigned char>(c);
        const ByteBlock block = ByteBlock::load(reinterpret_cast<const char*>(bytes));
        const ByteBlock other = ByteBlock::load(reinterpret_cast<const char*>(others));

        EXPECT_EQ(block.equals(c).bits(), sameBits(bytes, fill)) << round;
        EXPECT_EQ(block.equals(ByteBlock::filled(c)).bits(), sameBits(bytes, fill)) << round;
        EXPECT_EQ(block.equals(other).bits(), sameBits(bytes, others)) << round;
        EXPECT_EQ((block.equals(c) | block.equals(other)).bits(), sameBits(bytes, fill) | sameBits(bytes, others))
            << round;

        char stored[ByteBlock::kSize];
        block.store(stored);
        EXPECT_EQ(std::string(stored, ByteBlock::kSize), std::string(reinterpret_cast<char*>(bytes), ByteBlock::kSize));
    }
}

// A short load takes the bytes there are and zeros after them, reading no byte
// past them: each text lies at the very end of memory of its own size, where a
// read beyond it is an error the sanitizer builds report.
TEST(ByteBlock, ShortLoadsReadNoBytePastTheText)
{
    for (std::size_t count = 0; count <= ByteBlock::kSize; ++count) {
        const auto memory = std::make_unique<char[]>(count + 1);
        char* const text = memory.get() + 1;
        for (std::size_t i = 0; i < count; ++i)
            text[i] = static_cast<char>(0x81 + i);
        char stored[ByteBlock::kSize];
        ByteBlock::loadShort(text, count).store(stored);
        for (std::size_t i = 0; i < ByteBlock::kSize; ++i)
            EXPECT_EQ(stored[i], i < count ? text[i] : '\0') << count << " bytes, byte " << i;
        EXPECT_EQ(ByteBlock::loadShort(text, count).equals('\0').bits(), 0xFFFFu & ~lowBits(count)) << count;
    }
}

}  // namespace
}  // namespace kelvane
