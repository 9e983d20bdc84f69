/*
 * Checks CsvRowBuilder::build, which makes one CSV row of six fields: "Gate-" plus the group, the
 * number, the pin name, "Undefined", "0" and the sequence, ended by CR LF. A field holding a
 * comma, a CR or a quote is quoted, with each inner quote doubled. Semicolons, tabs and high bytes
 * stay as they are. The reuse test runs the whole table twice through one builder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "csv/CsvRowBuilder.h"

namespace kelvane {
namespace {

struct RowCase {
    const char* name;
    std::string group;
    std::string number;
    std::string pinName;
    // The sequence is written in decimal, up to INT64_MAX as in the LargestSequence case.
    std::int64_t sequence;
    std::string expected;
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.name;
}

// The case names place the byte that needs quoting inside or past the first 8 or 16 bytes of a
// field, so each position of a comma, CR or quote is checked. The expected rows come from the rule
// in the overview; for example, nine quotes become nineteen characters: 18 doubled quotes inside
// two enclosing ones.
const RowCase kRows[] = {
    {"Plain", "A", "A1", "IO_A", 1, "Gate-A,A1,IO_A,Undefined,0,1\r\n"},
    {"NoGroupYet", "", "", "", 7, "Gate-,,,Undefined,0,7\r\n"},
    {"LongFieldsUnquoted", "AAA", "AB12345678901234", "IO_L12P_T1_MRCC_34_LONGER_NAME", 123456,
        "Gate-AAA,AB12345678901234,IO_L12P_T1_MRCC_34_LONGER_NAME,Undefined,0,123456\r\n"},
    // Quote characters only: the longest text a field can become.
    {"AllQuotes", "B", "\"\"\"\"\"\"\"\"\"", "\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"", 2,
        "Gate-B,\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\","
        "\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\",Undefined,0,2\r\n"},
    {"CommaInTheFirstEight", "C", "A1", "IO,12345678", 3, "Gate-C,A1,\"IO,12345678\",Undefined,0,3\r\n"},
    {"CommaAfterTheFirstEight", "C", "A1", "IO_12345,8", 3, "Gate-C,A1,\"IO_12345,8\",Undefined,0,3\r\n"},
    {"CrInTheSecondEight", "D", "123456789\r", "X", 4, "Gate-D,\"123456789\r\",X,Undefined,0,4\r\n"},
    {"QuoteAfterTheFirstSixteen", "D", "A1", "IO_0123456789ABCDEF\"", 4,
        "Gate-D,A1,\"IO_0123456789ABCDEF\"\"\",Undefined,0,4\r\n"},
    {"CommaInTheSecondSixteen", "D", "A1", "0123456789ABCDEF012,", 4,
        "Gate-D,A1,\"0123456789ABCDEF012,\",Undefined,0,4\r\n"},
    {"HighBytesStayAsTheyAre", "G", "A\xB5", "IO_\xE9\xFF", 6, "Gate-G,A\xB5,IO_\xE9\xFF,Undefined,0,6\r\n"},
    {"SemicolonsAndTabsStayUnquoted", "E", "A;1", "IO\tX;12345678", 5, "Gate-E,A;1,IO\tX;12345678,Undefined,0,5\r\n"},
    {"LargestSequence", "F", "A1", "IO", INT64_MAX, "Gate-F,A1,IO,Undefined,0,9223372036854775807\r\n"},
};

class CsvRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(CsvRows, HaveSixFieldsAndCrLf)
{
    const RowCase& row = GetParam();
    CsvRowBuilder builder;
    EXPECT_EQ(builder.build(row.group, row.number, row.pinName, row.sequence), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvRows, ::testing::ValuesIn(kRows), [](const auto& info) { return std::string(info.param.name); });

// One builder for every row, as in a conversion: longer rows after shorter ones
// and back, so the kept buffer grows and old text must not show through.
TEST(CsvRowBuilder, ReusedBuilderGivesTheSameRows)
{
    CsvRowBuilder builder;
    // The second round builds the table's first, short row right after its last, so each row is
    // also built after one of a different length.
    for (int round = 0; round < 2; ++round) {
        for (const RowCase& row : kRows)
            EXPECT_EQ(builder.build(row.group, row.number, row.pinName, row.sequence), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace kelvane
