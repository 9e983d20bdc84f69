#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "bytes/ByteBlock.h"
#include "bytes/PaddedArray.h"
#include "bytes/PaddedBuffer.h"
#include "bytes/PaddedString.h"
#include "bytes/PaddedView.h"
#include "csv/CsvField.h"
#include "csv/CsvRowBuilder.h"
#include "grouping/PinGrouper.h"
#include "layouts/PinoutColumns.h"
#include "layouts/TabRowParser.h"

namespace kelvane {
namespace {

// A text without the padding can't be made into a padded one, and can't be
// handed to what reads past a text's end.
static_assert(!std::is_constructible_v<PaddedView, std::string_view>);
static_assert(!std::is_constructible_v<PaddedView, const char*>);
static_assert(!std::is_constructible_v<PaddedView, const char*, std::size_t>);
static_assert(!std::is_constructible_v<PaddedView, const std::string&>);
static_assert(std::is_convertible_v<PaddedView, std::string_view>);
// Passed as a string_view is, in two registers.
static_assert(std::is_trivially_copyable_v<PaddedView> && sizeof(PaddedView) == sizeof(std::string_view));

template <class Text>
concept BlockLoadTakes = requires(Text text)
{
    ByteBlock::load(text, 0);
};
template <class Text>
concept CsvFieldTakes = requires(Text text, char* out)
{
    writeCsvField(out, text);
};
template <class Text>
concept ShortRowTakes = requires(Text text, char* out)
{
    CsvRowBuilder::buildShortAt(out, text, text, text, 1);
};
template <class Text>
concept ColumnEndsTake = requires(Text text)
{
    shortLineColumnEnds(text);
};
template <class Text>
concept TabRowTakes = requires(Text text)
{
    TabRowParser().parse(text);
};
template <class Text>
concept GrouperTakes = requires(Text text, PaddedView& name)
{
    PinGrouper().place(text, name);
};

static_assert(BlockLoadTakes<PaddedView> && !BlockLoadTakes<std::string_view>);
static_assert(CsvFieldTakes<PaddedView> && !CsvFieldTakes<std::string_view>);
static_assert(ShortRowTakes<PaddedView> && !ShortRowTakes<std::string_view>);
static_assert(ColumnEndsTake<PaddedView> && !ColumnEndsTake<std::string_view>);
static_assert(TabRowTakes<PaddedView> && !TabRowTakes<std::string_view>);
static_assert(GrouperTakes<PaddedView> && !GrouperTakes<std::string_view>);

// Reads the text and its padding, as a kernel may; the sanitizer builds report
// a view whose padding is not there. Gives the text.
std::string readWithPadding(PaddedView view)
{
    std::string bytes(view.size() + kReadPadding, '\0');
    std::memcpy(bytes.data(), view.data(), bytes.size());
    return bytes.substr(0, view.size());
}

// Every state a padded string can be in hands out a view with its padding: the
// empty ones too, also after a move or a clear that keeps the memory.
TEST(PaddedString, EveryStateKeepsThePadding)
{
    const std::string longText(1000, 'x');
    PaddedString fresh;
    PaddedString assigned("IO_L1P_T0_12");
    PaddedString assignedEmpty("");
    PaddedString cleared(longText);
    cleared.clear();
    PaddedString movedFrom(longText);
    const PaddedString movedTo(std::move(movedFrom));
    PaddedString grown("ab");
    grown.resize(40);
    std::memset(grown.data() + 2, 'y', 38);
    PaddedString shrunk(longText);
    shrunk.resize(3);
    PaddedString shrunkToNothing(longText);
    shrunkToNothing.resize(0);

    const struct {
        const char* name;
        const PaddedString& string;
        std::string text;
    } cases[] = {
        {"fresh", fresh, ""},
        {"assigned", assigned, "IO_L1P_T0_12"},
        {"assigned empty", assignedEmpty, ""},
        {"cleared", cleared, ""},
        {"moved from", movedFrom, ""},
        {"moved to", movedTo, longText},
        {"grown", grown, "ab" + std::string(38, 'y')},
        {"shrunk", shrunk, "xxx"},
        {"shrunk to nothing", shrunkToNothing, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.string.size(), c.text.size()) << c.name;
        EXPECT_EQ(readWithPadding(c.string.view()), c.text) << c.name;
        // A part that ends at the text's end keeps the padding after it.
        EXPECT_EQ(readWithPadding(c.string.view().substr(c.text.size() / 2)), c.text.substr(c.text.size() / 2))
            << c.name;
    }
}

// A long line is held once: its copy takes the line and the padding, not twice
// the line, as appending the padding after the line would.
TEST(PaddedString, ALongTextTakesLittleMoreThanItself)
{
    const std::string line(1 << 20, 'x');
    PaddedString copy;
    copy.assign(line);
    EXPECT_LT(copy.capacity(), line.size() + line.size() / 8);
}

// A buffer keeps its bytes and its padding as it grows and shrinks.
TEST(PaddedBuffer, KeepsBytesAndPaddingAcrossResizes)
{
    PaddedBuffer buffer;
    EXPECT_EQ(readWithPadding(buffer.view(0, 0)), "");
    ASSERT_TRUE(buffer.resize(8));
    std::memcpy(buffer.data(), "A1\t0\tIO_", 8);
    EXPECT_EQ(readWithPadding(buffer.view(3, 5)), "0\tIO_");
    ASSERT_TRUE(buffer.resize(1 << 20));
    EXPECT_EQ(readWithPadding(buffer.view(0, 8)), "A1\t0\tIO_");
    std::memset(buffer.data() + 8, 'x', (1 << 20) - 8);
    EXPECT_EQ(readWithPadding(buffer.view((1 << 20) - 2, 2)), "xx");
    ASSERT_TRUE(buffer.resize(4));
    EXPECT_EQ(readWithPadding(buffer.view(0, 4)), "A1\t0");
    buffer.reset();
    EXPECT_EQ(readWithPadding(buffer.view(0, 0)), "");
}

TEST(PaddedArray, HoldsItsSizeAndThePadding)
{
    PaddedArray<4> array;
    std::memcpy(array.data(), "ABCD", 4);
    EXPECT_EQ(readWithPadding(array.view(4)), "ABCD");
    EXPECT_EQ(readWithPadding(array.view(0)), "");
}

// Parts of a view are views of the same bytes; a start past the end gives the
// empty text at the end, where the padding still follows.
TEST(PaddedView, PartsKeepTheirPlaceInTheText)
{
    const PaddedString row("A1\t0\tIO_A ");
    const PaddedView line = row.view();
    const struct {
        std::size_t from;
        std::size_t count;
        std::string_view text;
        std::size_t offset;
    } cases[] = {
        {0, 2, "A1", 0},
        {3, 1, "0", 3},
        {5, std::string_view::npos, "IO_A ", 5},
        {10, 3, "", 10},
        {12, 1, "", 10},
    };
    for (const auto& c : cases) {
        const PaddedView part = line.substr(c.from, c.count);
        EXPECT_EQ(part, c.text) << c.from;
        EXPECT_EQ(part.data(), line.data() + c.offset) << c.from;
        EXPECT_TRUE(line.holds(part)) << c.from;
    }
    const PaddedString other("A1");
    EXPECT_FALSE(line.holds(other.view()));
    EXPECT_EQ(line.part(5, 4), "IO_A");
}

}  // namespace
}  // namespace kelvane
