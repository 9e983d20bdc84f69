#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "bytes/Narrowing.h"

namespace kelvane {
namespace {

// Runs of every length up to a few blocks, ended by each kind of character that
// can't be stored at every place, before, on and after the edges of 8 and 16:
// the run is stored as bytes, and nothing past it is written.
TEST(Narrowing, StoresTheLeadingRunAndNothingPastIt)
{
    constexpr char kUntouched = '#';
    for (std::size_t count = 0; count <= 40; ++count) {
        for (const char16_t stop : {u'\0', char16_t{0x100}, char16_t{0xFFFF}, char16_t{0xD800}}) {
            for (std::size_t at = 0; at <= count; ++at) {
                std::u16string text(count, u'\0');
                for (std::size_t i = 0; i < count; ++i)
                    text[i] = static_cast<char16_t>(i % 2 == 0 ? 0x01 + i : 0xFF - i);
                if (at < count)
                    text[at] = stop;
                std::string out(count + 16, kUntouched);
                const std::size_t stored = narrowToBytes(text.data(), count, out.data());
                ASSERT_EQ(stored, at) << count << " characters, stop at " << at;
                for (std::size_t i = 0; i < at; ++i)
                    ASSERT_EQ(static_cast<unsigned char>(out[i]), text[i]) << count << ", byte " << i;
                EXPECT_EQ(out.substr(at), std::string(count + 16 - at, kUntouched)) << count << ", stop at " << at;
            }
        }
    }
}

}  // namespace
}  // namespace kelvane
