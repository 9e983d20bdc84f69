#include <gtest/gtest.h>

#include <string>

#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "TempDir.h"

namespace kelvane {
namespace {

struct TitleCase {
    const char* title;
    const char* layout;  // the layout the file is read in
    const char* csv;     // the pins' rows; nullptr where another layout reads them
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << c.title;
}

class PolarFireTitles : public testing::TestWithParam<TitleCase> {};

// Two rows under the title row, as a spreadsheet's text gives them: a pin of
// bank 2 and a supply without a bank.
TEST_P(PolarFireTitles, TakeThePinNumberNameAndBankColumnsWhateverTheirSpelling)
{
    const test::TempDir dir;
    const std::string input = dir.file("table.txt");
    test::writeFile(input,
        std::string("Package pin assignment\n") + GetParam().title
            + "\nR5\tHSIO3PB2\tHSIO\t2\tI/O\nR6\tVDD\tPower\t\tN/A\n");
    test::RecordingSink sink;
    ConversionSummary summary;
    PinoutCsvConverter().Convert(test::widen(input), sink, summary);
    EXPECT_EQ(summary.layout.name(), GetParam().layout);
    if (GetParam().csv) {
        EXPECT_EQ(
            test::readFile(input + ".csv"), std::string("Pin Group,Number,Name,Type,Swap,Seq.\r\n") + GetParam().csv);
    }
}

const char* const kLayout = "Microchip pin assignment layout";
const char* const kRows = "Gate-A,R5,HSIO3PB2,Undefined,0,1\r\nGate-B,R6,VDD,Undefined,0,1\r\n";

INSTANTIATE_TEST_SUITE_P(Spellings, PolarFireTitles,
    testing::Values(TitleCase{"Pin Number\tPin Name\tFunction\tBank Number\tDirection", kLayout, kRows},
        TitleCase{"PIN NO\tPIN NAME\tPin Function\tBANK #\tDir", kLayout, kRows},
        TitleCase{"Pin #\tPin  Name\tFunction Name\tBank No\tDirection", kLayout, kRows},
        TitleCase{"Package Pin\tPin Name\tFunction\tBank\tI/O Type", kLayout, kRows},
        TitleCase{"Ball Number\tpinname\tFunction\tBank\tType", kLayout, kRows},
        TitleCase{"Ball\tPin Name\tFunction\tBank\tIO Type", kLayout, kRows},
        // No direction column: the rows are read all the same.
        TitleCase{"Pin Number\tPin Name\tFunction\tBank Number", kLayout, kRows},
        // Without a bank, or with a package's column of numbers, the row is no title of this table.
        TitleCase{"Pin Number\tPin Name\tFunction\tDirection", "tab layout", nullptr},
        TitleCase{"Pin Number\tPin Name\tBank\tFG484", "tab layout", nullptr}));

// Sections of the table parted by a blank row and a note: the pins below are the table's too.
TEST(PolarFireRows, GoOnPastBlankRowsAndNotes)
{
    const test::TempDir dir;
    const std::string input = dir.file("table.txt");
    test::writeFile(input,
        "Pin Number\tPin Name\tFunction\tBank Number\tDirection\n"
        "R5\tHSIO3PB2\tHSIO\t2\tI/O\n"
        "\t\t\t\t\n"
        "Supplies\t\t\t\t\n"
        "R6\tVDD\tPower\t\tN/A\n");
    test::RecordingSink sink;
    ConversionSummary summary;
    PinoutCsvConverter().Convert(test::widen(input), sink, summary);
    EXPECT_EQ(test::readFile(input + ".csv"), std::string("Pin Group,Number,Name,Type,Swap,Seq.\r\n") + kRows);
}

}  // namespace
}  // namespace kelvane
