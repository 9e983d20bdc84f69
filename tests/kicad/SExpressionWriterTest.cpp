/*
 * Checks the S-expression writer by writing small lists and blocks, comparing the text exactly and
 * parsing it back with the test reader. Quoted strings are given as UTF-16 and must read back as
 * UTF-8 on a single line. Lengths given in mils must come out as exact millimetre decimals.
 * Layouts check that inline lists close on their own line, while blocks that hold blocks put their
 * closing parenthesis on a line of its own, indented two spaces a level. Each parameterised suite
 * names its cases by their name field, so a failure shows which case broke.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SExpressionReader.h"
#include "kicad/SExpressionWriter.h"

namespace kelvane {
namespace {

// One quoted-string case: the UTF-16 text given to the writer and the UTF-8 bytes the reader must
// return for it. The name labels the case in output and in the generated test name.
struct StringCase {
    const char* name;
    std::u16string text;
    std::string utf8;  // what reads back
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes; it is found
// by argument-dependent lookup in this namespace.
void PrintTo(const StringCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuotedStrings : public testing::TestWithParam<StringCase> {};

TEST_P(QuotedStrings, ReadBackAsUtf8OnOneLine)
{
    SExpressionWriter out;
    // The string sits between a head word and a trailing atom, so an escape that swallows or leaks
    // characters changes the item count or what reads back as "after".
    out.block("property", GetParam().text, u"after");
    const std::string text = out.take();

    // find returns the first newline, so matching the last index means the only line break is the
    // one ending the list. No raw line break survived inside the string.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "a string never breaks the line";
    const test::SNode node = test::readSExpression(text);
    // Three items: the head word, the string and "after". An unescaped quote or delimiter would
    // split the string into more items or merge it into fewer.
    ASSERT_EQ(node.items.size(), 3u);
    // The item must be quoted even when the text is empty or a plain word, as in the Empty and
    // Plain cases.
    EXPECT_EQ(node.items[1].kind, test::SNode::Kind::Quoted);
    EXPECT_EQ(node.atom(1), GetParam().utf8);
    EXPECT_EQ(node.atom(2), "after");
}

// Each case stresses one rule: quotes and backslashes, line breaks and tabs, control characters,
// delimiters, characters beyond ASCII, surrogate pairs, and code units that are not text on their
// own. The literals are split after each hex escape because a following b or c would otherwise be
// read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(Escapes, QuotedStrings,
    testing::Values(StringCase{"Plain", u"IO_L1P_T0_35", "IO_L1P_T0_35"}, StringCase{"Empty", u"", ""},
        StringCase{"QuoteAndBackslash", u"a\"b\\c\\", "a\"b\\c\\"},
        StringCase{"LineBreaksAndTab", u"one\ntwo\r\tthree", "one\ntwo\r\tthree"},
        StringCase{"ControlCharacters", u"\x01x\x1F\x7F", "\x01x\x1F\x7F"},
        StringCase{"ParenthesesAndBlanks", u"(a) b ;c", "(a) b ;c"},
        StringCase{"Latin1TakenAsUnicode", u"\u00C9T\u00C9 \u00FF", "\xC3\x89T\xC3\x89 \xC3\xBF"},
        StringCase{"BeyondLatin1", u"\u03A9\u20AC", "\xCE\xA9\xE2\x82\xAC"},
        StringCase{"SurrogatePair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        StringCase{"LoneSurrogates", std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC80)},
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD"},
        StringCase{"Nul", std::u16string{u'a', u'\0', u'b'},
            "a\xEF\xBF\xBD"
            "b"},
        StringCase{"C1Controls", u"a\u0080b\u009Bc\u00A0",
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD"
            "c\xC2\xA0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MilCase {
    int mils;
    const char* millimetres;
};

class Lengths : public testing::TestWithParam<MilCase> {};

TEST_P(Lengths, WrittenInMillimetresExactly)
{
    SExpressionWriter out;
    // Wrapping the value in Mils makes the writer convert it, unlike a bare int such as the -90 in
    // the layouts below, which is written as it is.
    out.list("at", Mils{GetParam().mils});
    // No trailing zeros and no exponent: 0 stays "0", 2000000 mils is "50800", and 1 mil keeps all
    // four decimals.
    EXPECT_EQ(out.take(), std::string("(at ") + GetParam().millimetres + ")\n");
}

INSTANTIATE_TEST_SUITE_P(Mils, Lengths,
    testing::Values(MilCase{0, "0"}, MilCase{100, "2.54"}, MilCase{50, "1.27"}, MilCase{20, "0.508"},
        MilCase{10, "0.254"}, MilCase{1, "0.0254"}, MilCase{-150, "-3.81"}, MilCase{1000, "25.4"},
        MilCase{-12345, "-313.563"}, MilCase{2000000, "50800"}));

// A layout case: write drives the writer, and text is the whole output expected from take().
struct LayoutCase {
    const char* name;
    std::function<void(SExpressionWriter&)> write;
    const char* text;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class Layouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, ListsCloseWhereTheyOpenedAndReadBack)
{
    SExpressionWriter out;
    GetParam().write(out);
    const std::string text = out.take();
    EXPECT_EQ(text, GetParam().text);
    // The output must also parse, so an expected string with unbalanced parentheses would not pass
    // unnoticed.
    EXPECT_NO_THROW(test::readSExpression(text));
}

INSTANTIATE_TEST_SUITE_P(SExpressionLayout, Layouts,
    testing::Values(
        LayoutCase{"WordsNumbersLengths", [](SExpressionWriter& out) { out.list("at", Mils{100}, Mils{-50}, -90); },
            "(at 2.54 -1.27 -90)\n"},
        LayoutCase{"WordsBareTextQuoted",
            [](SExpressionWriter& out) { out.list("justify", "left", u"left", u"(a b)"); },
            "(justify left \"left\" \"(a b)\")\n"},
        LayoutCase{"EmptyLists",
            [](SExpressionWriter& out) {
                // A list with no items and a list whose body writes nothing both print as just
                // their word in parentheses.
                out.list("a", [&] {
                    out.list("b");
                    out.list("c", [] {});
                });
            },
            "(a (b) (c))\n"},
        LayoutCase{"NestedOnOneLine",
            [](SExpressionWriter& out) {
                // Lists nested in a list body stay on one line, and atom adds a bare word after
                // them.
                out.list("effects", [&] {
                    out.list("font", [&] { out.list("size", Mils{50}, Mils{50}); });
                    out.atom("hide");
                });
            },
            "(effects (font (size 1.27 1.27)) hide)\n"},
        LayoutCase{"ItemsAroundABody",
            [](SExpressionWriter& out) {
                // Items before and after a body are written in argument order, with the body's
                // output landing between them.
                out.list(
                    "a", "x", [&] { out.atom("y"); }, 3);
            },
            "(a x y 3)\n"},
        LayoutCase{"BlockOfInlineListsClosesOnItsLine",
            [](SExpressionWriter& out) {
                // The outer block breaks after its head and indents its child. The inner pin block
                // holds only an inline list, so it stays on one line.
                out.block("lib", [&] { out.block("pin", "input", [&] { out.list("at", 0); }); });
            },
            "(lib\n  (pin input (at 0))\n)\n"},
        LayoutCase{"BlocksInBlocksCloseOnLinesOfTheirOwn",
            [](SExpressionWriter& out) {
                // version, an inline list, stays on lib's head line. Each block starts a new line
                // two spaces further in. Symbol S holds blocks and so closes on a line of its own
                // at its indent, while the bare symbol T closes where it opened.
                out.block("lib", [&] {
                    out.list("version", 1);
                    out.block("symbol", u"S", [&] {
                        out.block("pin", "input");
                        out.block("pin", "output");
                    });
                    out.block("symbol", u"T");
                });
            },
            "(lib (version 1)\n  (symbol \"S\"\n    (pin input)\n    (pin output)\n  )\n  (symbol \"T\")\n)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
