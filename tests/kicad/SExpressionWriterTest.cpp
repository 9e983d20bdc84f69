#include <gtest/gtest.h>

#include <string>

#include "SExpressionReader.h"
#include "kicad/SExpressionWriter.h"

namespace kelvane {
namespace {

struct StringCase {
    const char* name;
    std::u16string text;
    std::string utf8;  // what reads back
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

class QuotedStrings : public testing::TestWithParam<StringCase> {};

TEST_P(QuotedStrings, ReadBackAsUtf8OnOneLine)
{
    SExpressionWriter out;
    out.open("property");
    out.string(GetParam().text);
    out.string(u"after");
    out.close();
    const std::string text = out.take();

    EXPECT_EQ(text.find('\n'), text.size() - 1) << "a string never breaks the line";
    const test::SNode node = test::readSExpression(text);
    ASSERT_EQ(node.items.size(), 3u);
    EXPECT_EQ(node.items[1].kind, test::SNode::Kind::Quoted);
    EXPECT_EQ(node.atom(1), GetParam().utf8);
    EXPECT_EQ(node.atom(2), "after");
}

INSTANTIATE_TEST_SUITE_P(Escapes, QuotedStrings,
    testing::Values(StringCase{"Plain", u"IO_L1P_T0_35", "IO_L1P_T0_35"},
        StringCase{"Empty", u"", ""},
        StringCase{"QuoteAndBackslash", u"a\"b\\c\\", "a\"b\\c\\"},
        StringCase{"LineBreaksAndTab", u"one\ntwo\r\tthree", "one\ntwo\r\tthree"},
        StringCase{"ControlCharacters", u"\x01x\x1F\x7F", "\x01x\x1F\x7F"},
        StringCase{"ParenthesesAndBlanks", u"(a) b ;c", "(a) b ;c"},
        StringCase{"Latin1TakenAsUnicode", u"\u00C9T\u00C9 \u00FF", "\xC3\x89T\xC3\x89 \xC3\xBF"},
        StringCase{"BeyondLatin1", u"\u03A9\u20AC", "\xCE\xA9\xE2\x82\xAC"},
        StringCase{"SurrogatePair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        StringCase{"LoneSurrogates", std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC80)},
            "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
        StringCase{"Nul", std::u16string{u'a', u'\0', u'b'}, "a\xEF\xBF\xBD" "b"},
        StringCase{"C1Controls", u"a\u0080b\u009Bc\u00A0", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xC2\xA0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MilCase {
    int mils;
    const char* millimetres;
};

class Lengths : public testing::TestWithParam<MilCase> {};

TEST_P(Lengths, WrittenInMillimetresExactly)
{
    SExpressionWriter out;
    out.open("at");
    out.mils(GetParam().mils);
    out.close();
    EXPECT_EQ(out.take(), std::string("(at ") + GetParam().millimetres + ")\n");
}

INSTANTIATE_TEST_SUITE_P(Mils, Lengths,
    testing::Values(MilCase{0, "0"}, MilCase{100, "2.54"}, MilCase{50, "1.27"}, MilCase{20, "0.508"},
        MilCase{10, "0.254"}, MilCase{1, "0.0254"}, MilCase{-150, "-3.81"}, MilCase{1000, "25.4"},
        MilCase{-12345, "-313.563"}, MilCase{2000000, "50800"}));

TEST(SExpressionLayout, ListsOpenedOnTheirOwnLinesCloseOnTheirOwnLines)
{
    SExpressionWriter out;
    out.open("lib");
    out.openInline("version");
    out.word("1");
    out.close();
    out.open("symbol");
    out.string(u"S");
    out.open("pin");
    out.word("input");
    out.close();
    out.close();
    out.close();
    EXPECT_EQ(out.take(), "(lib (version 1)\n  (symbol \"S\"\n    (pin input)\n  )\n)\n");
}

}  // namespace
}  // namespace kelvane
