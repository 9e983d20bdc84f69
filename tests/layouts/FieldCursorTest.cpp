#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "layouts/FieldCursor.h"
#include "bytes/PaddedString.h"
#include "layouts/ShortRow.h"

namespace kelvane {
namespace {

// The values of a row found the plain way, one search after another.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<Field> tabValues(std::string_view line)
{
    std::vector<Field> fields;
    for (std::size_t start = 0;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(Field{start, trimmed(line.substr(start, tab == std::string_view::npos ? tab : tab - start))});
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

std::vector<Field> blankValues(std::string_view line)
{
    std::vector<Field> fields;
    for (std::size_t pos = 0;;) {
        const auto start = line.find_first_not_of(' ', pos);
        if (start == std::string_view::npos)
            return fields;
        auto end = line.find("  ", start);
        if (end == std::string_view::npos)
            end = line.size();
        fields.push_back(Field{start, trimmed(line.substr(start, end - start))});
        pos = end;
    }
}

std::vector<std::string> commaValues(std::string_view line, std::vector<std::size_t>& starts)
{
    std::vector<std::string> values;
    for (std::size_t pos = 0; pos < line.size();) {
        starts.push_back(pos);
        const auto first = line.find_first_not_of(' ', pos);
        std::string value;
        std::size_t at = pos;
        if (first != std::string_view::npos && line[first] == '"') {
            for (at = first + 1; at < line.size(); ++at) {
                if (line[at] == '"' && (at + 1 == line.size() || line[at + 1] != '"')) {
                    ++at;
                    break;
                }
                value += line[at];
                if (line[at] == '"')
                    ++at;
            }
        }
        auto comma = line.find(',', at);
        if (comma == std::string_view::npos)
            comma = line.size();
        value += line.substr(at, comma - at);
        values.emplace_back(trimmed(value));
        pos = comma + 1;
    }
    return values;
}

std::vector<Field> cursorValues(std::string_view line, Separator separator, std::string& unquoted)
{
    std::vector<Field> fields;
    FieldCursor cursor(line, separator, unquoted);
    for (Field field{}; cursor.next(field);)
        fields.push_back(field);
    return fields;
}

// The same values at the same places of the row; with sameBytes, each one also the
// very bytes the expected one views.
void expectSameFields(
    std::string_view row, const std::vector<Field>& actual, const std::vector<Field>& expected, bool sameBytes = false)
{
    ASSERT_EQ(actual.size(), expected.size()) << '"' << row << '"';
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].start, expected[i].start) << '"' << row << "\" value " << i;
        EXPECT_EQ(actual[i].text, expected[i].text) << '"' << row << "\" value " << i;
        if (sameBytes) {
            EXPECT_EQ(actual[i].text.data(), expected[i].text.data()) << '"' << row << "\" value " << i;
        }
    }
}

// The row with its padding all made of fill, which is never to be taken for part of it.
PaddedString paddedWith(std::string_view row, char fill)
{
    PaddedString padded(row);
    if (!row.empty())
        std::memset(padded.data() + row.size(), fill, kReadPadding);
    return padded;
}

// Rows of every length up to longest (four blocks and a few bytes unless asked),
// made of a value character and the bytes that matter to the separator, so that separators, blanks and quotes
// fall on both sides of and right at every block's edge.
std::vector<std::string> rowsOf(std::string_view alphabet, std::size_t longest = 70)
{
    std::mt19937 random(7);
    std::vector<std::string> rows;
    for (std::size_t length = 0; length <= longest; ++length) {
        for (int i = 0; i < 300; ++i) {
            std::string row(length, 'x');
            for (auto& c : row)
                c = alphabet[random() % alphabet.size()];
            rows.push_back(row);
        }
    }
    return rows;
}

TEST(FieldCursor, TabValuesAgreeWithSplittingTabByTab)
{
    std::string unquoted;
    for (const auto& row : rowsOf("xx\t ")) {
        const auto expected = tabValues(row);
        const auto actual = cursorValues(row, Separator::Tab, unquoted);
        ASSERT_NO_FATAL_FAILURE(expectSameFields(row, actual, expected));
        EXPECT_EQ(countFields(row, Separator::Tab), expected.size());
    }
}

TEST(FieldCursor, BlankAlignedValuesAgreeWithSplittingAtEachPairOfBlanks)
{
    std::string unquoted;
    for (const auto& row : rowsOf("xx  \t")) {
        const auto expected = blankValues(row);
        const auto actual = cursorValues(row, Separator::Blanks, unquoted);
        ASSERT_NO_FATAL_FAILURE(expectSameFields(row, actual, expected));
    }
}

// Quoted values are undone into the cursor's buffer only when they must be, and
// a later value never moves one found before it.
TEST(FieldCursor, CommaValuesAgreeWithUndoingQuotesCharacterByCharacter)
{
    std::string unquoted;
    for (const auto& row : rowsOf("xx,\" \t")) {
        std::vector<std::size_t> starts;
        const auto values = commaValues(row, starts);
        std::vector<Field> expected;
        for (std::size_t i = 0; i < values.size(); ++i)
            expected.push_back(Field{starts[i], values[i]});
        const auto actual = cursorValues(row, Separator::Comma, unquoted);
        ASSERT_NO_FATAL_FAILURE(expectSameFields(row, actual, expected));
    }
}

// Short rows, in the padding the reader gives every line, are read from masks;
// a comma row with a quote is left to the cursor.
TEST(ShortRow, ValuesAgreeWithTheCursor)
{
    // Enough for every value of some rows and only the first of others.
    constexpr std::size_t kTaken = 20;
    std::string unquoted;
    for (const Separator separator : {Separator::Tab, Separator::Comma}) {
        for (const auto& row : rowsOf(separator == Separator::Tab ? "xx\t " : "xx, \t\"")) {
            if (row.size() > kMaskedRow)
                continue;
            const PaddedString padded = paddedWith(row, '\t');
            const PaddedView line = padded.view();
            std::vector<Field> values;
            const bool read = shortRowValues(line, separator, kTaken, [&](std::size_t index, const Field& value) {
                EXPECT_EQ(index, values.size());
                values.push_back(value);
            });
            if (!read) {
                EXPECT_EQ(separator, Separator::Comma) << '"' << row << '"';
                EXPECT_NE(row.find('"'), std::string::npos) << '"' << row << '"';
            }

            // A comma row whose first quote lies past the values asked for is read
            // from masks all the same.
            constexpr std::size_t kFew = 3;
            std::size_t reach = 0;
            for (std::size_t commas = 0; reach < row.size() && commas < kFew; ++reach)
                commas += row[reach] == ',' ? 1 : 0;
            std::vector<Field> few;
            const bool readFew =
                shortRowValues(line, separator, kFew, [&](std::size_t, const Field& value) { few.push_back(value); });
            EXPECT_EQ(readFew, row.find('"') >= reach) << '"' << row << '"';
            if (readFew) {
                auto expected = cursorValues(line, separator, unquoted);
                if (expected.size() > kFew)
                    expected.resize(kFew);
                ASSERT_NO_FATAL_FAILURE(expectSameFields(row, few, expected, true));
            }
            if (!read)
                continue;
            auto expected = cursorValues(line, separator, unquoted);
            if (expected.size() > kTaken)
                expected.resize(kTaken);
            ASSERT_NO_FATAL_FAILURE(expectSameFields(row, values, expected, true));

            // Asked for some of them, the row hands on those alone, and as in full.
            constexpr std::uint64_t kWanted = std::uint64_t{1} << 1 | std::uint64_t{1} << 5 | std::uint64_t{1} << 7;
            std::vector<std::size_t> someIndexes;
            std::vector<Field> some;
            EXPECT_TRUE(shortRowValues(
                line, separator, kTaken,
                [&](std::size_t index, const Field& value) {
                    someIndexes.push_back(index);
                    some.push_back(value);
                },
                kWanted));
            std::vector<std::size_t> wantedIndexes;
            std::vector<Field> wanted;
            for (std::size_t index = 0; index < values.size(); ++index) {
                if ((kWanted >> index & 1) != 0) {
                    wantedIndexes.push_back(index);
                    wanted.push_back(values[index]);
                }
            }
            EXPECT_EQ(someIndexes, wantedIndexes) << '"' << row << '"';
            ASSERT_NO_FATAL_FAILURE(expectSameFields(row, some, wanted, true));
        }
    }
}

// Blank-aligned rows of up to eight blocks are read from masks of two words,
// with a pair of blanks, a tab or a lone blank at every place, across the words too.
TEST(ShortRow, BlankAlignedValuesAgreeWithTheCursor)
{
    std::string unquoted;
    for (const auto& row : rowsOf("xx  \t", kMaskedBlankRow)) {
        const PaddedString padded = paddedWith(row, ' ');
        const PaddedView line = padded.view();
        std::vector<Field> values;
        blankRowValues(line, [&](const Field& value) { values.push_back(value); });
        ASSERT_NO_FATAL_FAILURE(expectSameFields(row, values, cursorValues(line, Separator::Blanks, unquoted), true));
    }
}

// A wanted mask names the first 64 values; any further value is handed on.
TEST(ShortRow, ValuesPastTheMaskAreHandedOn)
{
    constexpr std::uint64_t kWanted = std::uint64_t{1} | std::uint64_t{1} << 63;
    const struct {
        std::string row;
        std::vector<std::size_t> indexes;
        std::vector<std::string> values;
    } cases[] = {
        {std::string(63, '\t') + "x", {0, 63}, {"", "x"}},
        {std::string(64, '\t'), {0, 63, 64}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        const PaddedString padded = paddedWith(c.row, '\t');
        std::vector<std::size_t> indexes;
        std::vector<std::string> values;
        EXPECT_TRUE(shortRowValues(
            padded.view(), Separator::Tab, kMaskedRow + 1,
            [&](std::size_t index, const Field& value) {
                indexes.push_back(index);
                values.emplace_back(value.text);
            },
            kWanted));
        EXPECT_EQ(indexes, c.indexes) << c.row.size();
        EXPECT_EQ(values, c.values) << c.row.size();
    }
}

TEST(FieldCursor, WordsAgreeWithSplittingAtBlanksAndTabs)
{
    for (const auto& text : rowsOf("xy \t")) {
        std::vector<Field> words;
        for (std::size_t pos = 0;;) {
            const auto start = text.find_first_not_of(" \t", pos);
            if (start == std::string::npos)
                break;
            auto end = text.find_first_of(" \t", start);
            if (end == std::string::npos)
                end = text.size();
            words.push_back(Field{start, std::string_view(text).substr(start, end - start)});
            pos = end;
        }
        ASSERT_EQ(countWords(text), words.size()) << '"' << text << '"';
        const TextWords lookedAtOnce(text);
        ASSERT_EQ(lookedAtOnce.count(), words.size()) << '"' << text << '"';
        for (std::size_t i = 0; i <= words.size(); ++i) {
            for (const Field& word : {nthWord(text, i), lookedAtOnce.word(i)}) {
                EXPECT_EQ(word.text, i < words.size() ? words[i].text : std::string_view()) << '"' << text << '"';
                if (i < words.size()) {
                    EXPECT_EQ(word.start, words[i].start) << '"' << text << '"';
                    EXPECT_EQ(word.text.data(), text.data() + words[i].start) << '"' << text << '"';
                }
            }
        }
        const bool holdsXy =
            std::any_of(words.begin(), words.end(), [](const Field& word) { return word.text == "xy"; });
        EXPECT_EQ(holdsWord(text, "xy"), holdsXy) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace kelvane
