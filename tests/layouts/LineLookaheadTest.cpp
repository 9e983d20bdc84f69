#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files.h"
#include "TempDir.h"
#include "bytes/PaddedView.h"
#include "files/TextLineReader.h"
#include "layouts/LineLookahead.h"

namespace kelvane {
namespace {

struct LookaheadCase {
    const char* name;
    // How many lines are looked at before the first is taken.
    std::size_t peeked;
};

void PrintTo(const LookaheadCase& param, std::ostream* out)
{
    *out << param.name;
}

class LookedAtLines : public testing::TestWithParam<LookaheadCase> {};

// Every line comes once, in order, whether it was looked at first or not, and
// each is followed by the padding that the parsers read blocks from, also the
// empty one that ends the file.
TEST_P(LookedAtLines, ComeInOrderWithTheirPadding)
{
    test::TempDir dir;
    const std::string path = dir.file("pins.txt");
    test::writeFile(path, "Device/Package kx1\n\nA1\t0\tIO_A \r\nA2\t0\tIO_B ");
    TextLineReader reader;
    ASSERT_TRUE(reader.Open(test::widen(path)));
    LineLookahead lines(reader);
    for (std::size_t index = 0; index < GetParam().peeked; ++index)
        lines.peek(index);

    std::vector<std::string> seen;
    PaddedView line;
    for (int ends = 0; ends < 2;) {
        if (!lines.next(line))
            ++ends;
        ASSERT_NE(line.data(), nullptr);
        // Read as a parser reads it: the line and the padding behind it.
        const std::string withPadding(line.data(), line.size() + kReadPadding);
        seen.push_back(withPadding.substr(0, line.size()));
    }
    const std::vector<std::string> expected{"Device/Package kx1", "", "A1\t0\tIO_A ", "A2\t0\tIO_B ", "", ""};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(lines.atEnd());
}

INSTANTIATE_TEST_SUITE_P(Lookahead, LookedAtLines,
    testing::Values(
        LookaheadCase{"NoneLookedAt", 0}, LookaheadCase{"SomeLookedAt", 2}, LookaheadCase{"AllLookedAtAndTheEnd", 10}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
