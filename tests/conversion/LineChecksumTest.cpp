#include <gtest/gtest.h>

#include <string>

#include "bytes/PaddedString.h"
#include "files/LineChecksum.h"

namespace kelvane {
namespace {

// A line's tail is read as a whole word from its padding: whatever stands past
// its end, the checksum is the one of the line alone, at every length of tail.
TEST(LineChecksum, ReadsAPaddedLineAsTheLineAlone)
{
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string line;
        for (std::size_t at = 0; at < length; ++at)
            line.push_back(static_cast<char>('A' + at % 26));
        const PaddedString padded(line + "\xFF\xFE past the end");
        LineChecksum plain;
        LineChecksum fromPadded;
        for (int repeat = 0; repeat < 2; ++repeat) {
            plain.add(std::string_view(line));
            fromPadded.add(padded.view().part(0, length));
        }
        EXPECT_EQ(fromPadded.value(), plain.value()) << length;
    }
    // Lines that differ only past a shorter one's end still differ.
    LineChecksum shorter;
    LineChecksum longer;
    const PaddedString text("ABCDEFGHI");
    shorter.add(text.view().part(0, 8));
    longer.add(text.view().part(0, 9));
    EXPECT_NE(shorter.value(), longer.value());
}

}  // namespace
}  // namespace kelvane
