/*
 * Converts pinout text through PinoutCsvConverter directly and compares the written CSV and the
 * returned ConversionSummary with expected values. The convert helper writes the bytes to a
 * temporary file and converts it with a recording message sink. It then reads back the file beside
 * it with .csv appended, and csvOf builds the expected CSV from rows. Cases cover the shipped
 * fixtures under both line-end styles, files that only resemble a titled layout, edges of the
 * titled, comma-separated and tab-stop layouts, a pin observer, and the line and byte limits of
 * layout detection.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ConvertedPinObserver.h"
#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "TempDir.h"

namespace kelvane {
namespace {

using test::readFile;
using test::TempDir;
using test::withOtherLineEnds;
using test::writeFile;

// Every CSV starts with this header and ends each line with CRLF, whatever line ends the input
// used.
constexpr const char* kHeader = "Pin Group,Number,Name,Type,Swap,Seq.\r\n";

struct Outcome {
    std::string csv;
    ConversionSummary summary;
    test::RecordingSink sink;
};

// The output path is the input path with .csv appended, and it is read back while dir is still in
// scope.
Outcome convert(const std::string& pinoutBytes)
{
    TempDir dir;
    const std::string input = dir.file("pinout.txt");
    writeFile(input, pinoutBytes);
    Outcome outcome;
    PinoutCsvConverter().Convert(test::widen(input), outcome.sink, outcome.summary);
    outcome.csv = readFile(input + ".csv");
    return outcome;
}

// Joins the expected rows under kHeader, closing each with CRLF; an empty list gives the header
// alone.
std::string csvOf(const std::vector<std::string>& rows)
{
    std::string csv = kHeader;
    for (const auto& row : rows)
        csv += row + "\r\n";
    return csv;
}

// Expected facts for one fixture: layout, pin and group counts, the footer's stated count (nullopt
// where none is reported) and the device package name, empty where the file names none.
struct FixtureCase {
    const char* input;
    const char* expected;
    PinoutLayout layout;
    std::int64_t pins;
    std::int64_t groups;
    std::optional<std::int64_t> statedPins;
    const char16_t* devicePackage;
};

void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.input;
}

class LayoutFixture : public testing::TestWithParam<std::tuple<FixtureCase, bool>> {};

TEST_P(LayoutFixture, ConvertsByteForByteWithAsManyPinsAsTheFooterStates)
{
    // Each fixture runs twice, once as stored and once with withOtherLineEnds applied, and both
    // runs must yield the same expected CSV byte for byte.
    const auto& [fixture, otherLineEnds] = GetParam();
    std::string pinout = readFile(test::fixturePath(std::string("layouts/") + fixture.input));
    if (otherLineEnds)
        pinout = withOtherLineEnds(pinout);

    const Outcome outcome = convert(pinout);

    EXPECT_EQ(outcome.csv, readFile(test::fixturePath(std::string("layouts/") + fixture.expected)));
    EXPECT_EQ(outcome.summary.layout, fixture.layout);
    EXPECT_EQ(outcome.summary.pins, fixture.pins);
    EXPECT_EQ(outcome.summary.groups, fixture.groups);
    EXPECT_EQ(outcome.summary.statedPins, fixture.statedPins);
    EXPECT_EQ(outcome.summary.devicePackage, fixture.devicePackage);
    // A correctly read fixture raises no doubt, and the sink receives exactly one message, the
    // plain success text.
    EXPECT_EQ(doubtAboutPinout(outcome.summary), std::nullopt);
    ASSERT_EQ(outcome.sink.messages.size(), 1u);
    EXPECT_EQ(outcome.sink.messages[0].text, u"File is Successfully Generated\uFF01");
    EXPECT_EQ(outcome.sink.messages[0].style, MessageStyle::Plain);
}

// dash-comments.csv shares side-by-side.expected.csv, so a comma-separated file and a titled-tab
// file give the same CSV.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutFixture,
    testing::Combine(
        testing::Values(FixtureCase{"titled-tab.txt", "titled-tab.expected.csv", PinoutLayout::TitledTab, 11, 4, 11,
                            u"kx6lx9tqg44"},
            FixtureCase{"space-aligned.txt", "space-aligned.expected.csv", PinoutLayout::SpaceAligned, 11, 5, 11,
                u"kxku9ffva16"},
            FixtureCase{
                "comma-separated.csv", "comma-separated.expected.csv", PinoutLayout::CommaSeparated, 8, 4, 8, u""},
            FixtureCase{
                "quoted-comments.csv", "quoted-comments.expected.csv", PinoutLayout::CommaSeparated, 12, 6, 12, u""},
            FixtureCase{"dash-comments.csv", "side-by-side.expected.csv", PinoutLayout::CommaSeparated, 9, 5, 9, u""},
            FixtureCase{"side-by-side.txt", "side-by-side.expected.csv", PinoutLayout::TitledTab, 9, 5, 9, u""},
            FixtureCase{
                "tab-stop.txt", "tab-stop.expected.csv", PinoutLayout::TabStop, 10, 5, std::nullopt, u"4vkx60ff668"}),
        testing::Bool()));

// What an output built beside the CSV is told: every pin as its row states it, with
// the group key as the file wrote it.
class RowRecorder : public ConvertedPinObserver {
public:
    // Rebuilds each CSV row from the observer call, with the same fixed Type and Swap columns, so
    // the list can be compared with the written file.
    void pin(const ConvertedPin& pin) override
    {
        rows.push_back("Gate-" + std::string(pin.group) + "," + std::string(pin.number) + "," + std::string(pin.name)
            + ",Undefined,0," + std::to_string(pin.sequence));
        // groupKey holds the bank as the file wrote it, while the CSV shows only the group letter.
        keys.emplace_back(pin.groupKey);
    }
    std::vector<std::string> rows;
    std::vector<std::string> keys;
};

TEST(ConvertedPins, ObserverIsToldEveryRowOfTheCsvWithItsGroupKey)
{
    TempDir dir;
    const std::string input = dir.file("pinout.txt");
    writeFile(input, readFile(test::fixturePath("layouts/titled-tab.txt")));
    test::RecordingSink sink;
    ConversionSummary summary;
    RowRecorder recorder;

    PinoutCsvConverter().Convert(test::widen(input), sink, summary, &recorder);

    // Equal text shows the observer was told every written row, in file order, and nothing else.
    EXPECT_EQ(readFile(input + ".csv"), csvOf(recorder.rows));
    ASSERT_GE(recorder.keys.size(), 4u);
    // The first four keys are 0, 0, NA, NA: the raw bank values, not the letters in the CSV.
    EXPECT_EQ(std::vector<std::string>(recorder.keys.begin(), recorder.keys.begin() + 4),
        (std::vector<std::string>{"0", "0", "NA", "NA"}));
}

TEST(TabLayout, WorkedExampleKeepsItsBytesAndReportsItsFooter)
{
    const Outcome outcome = convert(readFile(test::fixturePath("worked-example.txt")));

    EXPECT_EQ(outcome.csv, readFile(test::fixturePath("worked-example.expected.csv")));
    EXPECT_EQ(outcome.summary.layout, PinoutLayout::Tab);
    EXPECT_EQ(outcome.summary.pins, 10);
    EXPECT_EQ(outcome.summary.groups, 5);
    // The worked example's footer states 10, matching the 10 converted pins in 5 groups.
    EXPECT_EQ(outcome.summary.statedPins, std::optional<std::int64_t>(10));
}

struct PinoutCase {
    const char* name;
    std::string pinout;
    std::vector<std::string> rows;
    PinoutLayout layout;
};

void PrintTo(const PinoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConvertsTo : public testing::TestWithParam<PinoutCase> {};

TEST_P(ConvertsTo, ExpectedRowsInExpectedLayout)
{
    // Tab layout passes over the first two lines and splits each later line at tabs into number,
    // bank and name. A line with no tab becomes a row whose number is the whole line, with an
    // empty group and name. Sequence numbers run within a group and restart at 1 with each new
    // letter.
    const Outcome outcome = convert(GetParam().pinout);

    EXPECT_EQ(outcome.csv, csvOf(GetParam().rows));
    // The near misses must keep PinoutLayout::Tab even though a line resembles a title.
    EXPECT_EQ(outcome.summary.layout, GetParam().layout);
}

// Files that only look titled: they keep the plain tab layout's rules, title-like lines and all.
INSTANTIATE_TEST_SUITE_P(NearMissesStayTabLayout, ConvertsTo,
    testing::Values(PinoutCase{"third line starts with Pin but holds tabs",
                        "Device/Package kx1 2026-01-01\n\nPin\tBank\tName \nA1\t0\tIO_A \n\n",
                        {"Gate-A,Pin,Name,Undefined,0,1", "Gate-B,A1,IO_A,Undefined,0,1"}, PinoutLayout::Tab},
        PinoutCase{"tab-separated title without a bank",
            "Device/Package kx1 2026-01-01\n\nPin\tPin Name\tGroup \nA1\t0\tIO_A \n",
            {"Gate-A,Pin,Group,Undefined,0,1", "Gate-B,A1,IO_A,Undefined,0,1"}, PinoutLayout::Tab},
        PinoutCase{"title below a comma-separated row", "# notes\nA1,IO_A,0\nPin,Pin Name,Bank\nB1,IO_B,1\n",
            {"Gate-,\"Pin,Pin Name,Bank\",,Undefined,0,1", "Gate-,\"B1,IO_B,1\",,Undefined,0,2"}, PinoutLayout::Tab},
        PinoutCase{"rule of dashes under lines that are no title block",
            "x\ny\nA1\t0\tIO_A \nB1\t0\tIO_B \n----------\nC1\t1\tIO_C \n",
            {"Gate-A,A1,IO_A,Undefined,0,1", "Gate-A,B1,IO_B,Undefined,0,2", "Gate-A,----------,,Undefined,0,3",
                "Gate-B,C1,IO_C,Undefined,0,1"},
            PinoutLayout::Tab},
        PinoutCase{"space-aligned title among the skipped lines",
            "Pin  Pin Name  Bank\n# notes\nA1\t0\tIO_A \nA2\t0\tIO_B \n",
            {"Gate-A,A1,IO_A,Undefined,0,1", "Gate-A,A2,IO_B,Undefined,0,2"}, PinoutLayout::Tab},
        PinoutCase{"comma-separated title among the skipped lines", "--\nPin,Pin Name,Bank\nA1\t0\tIO_A \n",
            {"Gate-A,A1,IO_A,Undefined,0,1"}, PinoutLayout::Tab},
        PinoutCase{"title-like row between tab rows", "any\nthing\nA1\t0\tIO_A \nPin  Pin Name  Bank \nA2\t0\tIO_B \n",
            {"Gate-A,A1,IO_A,Undefined,0,1", "Gate-A,Pin  Pin Name  Bank ,,Undefined,0,2",
                "Gate-A,A2,IO_B,Undefined,0,3"},
            PinoutLayout::Tab},
        PinoutCase{"tab-separated title as a skipped second line",
            "Device/Package xx\nPin\tBank\tPin Description\nA1\t0\tIO_A \nA2\t0\tGND\n\t\tjunk\nB1\t1\tIO_B \n",
            {"Gate-A,A1,IO_A,Undefined,0,1", "Gate-B,A2,GND,Undefined,0,1"}, PinoutLayout::Tab},
        PinoutCase{"title below a row that is no header",
            "Device/Package kx1\n\nA1  IO_A  0\nPin  Pin Name  Bank\nB1  IO_B  1\n",
            {"Gate-,A1  IO_A  0,,Undefined,0,1", "Gate-,Pin  Pin Name  Bank,,Undefined,0,2",
                "Gate-,B1  IO_B  1,,Undefined,0,3"},
            PinoutLayout::Tab}));

// Titled rows end at end of file, at a footer (bare, after commas or tabs, or as a plain or quoted
// comment), or at a padding line. In the titled tab layout a blank line after the first row also
// ends them, while tab-stop rows pass over blank lines. Rows starting with # or Total stay pins.
// In the side-by-side case A3's lone 1 becomes its name in group A; A4, with no bank, takes B; and
// A5 back at bank 0 takes C.
INSTANTIATE_TEST_SUITE_P(TitledLayoutEdges, ConvertsTo,
    testing::Values(PinoutCase{"space-aligned rows end at the end of the file",
                        "Pin  Pin Name  Bank\nA1   IO_A      0\nA2   IO_B      1",
                        {"Gate-A,A1,IO_A,Undefined,0,1", "Gate-B,A2,IO_B,Undefined,0,1"}, PinoutLayout::SpaceAligned},
        PinoutCase{"space-aligned rows end at a footer with no blank line before it",
            "Pin  Pin Name  Bank\n\nA1   IO_A      0\nTotal Number of Pins 1\nA2   IO_B      1\n",
            {"Gate-A,A1,IO_A,Undefined,0,1"}, PinoutLayout::SpaceAligned},
        PinoutCase{"space-aligned row with an empty cell before the bank",
            "Pin  Pin Name  Group  Bank  Type\nA1   IO_A      T0     0     HR\nA2   IO_B             0     HR\n",
            {"Gate-A,A1,IO_A,Undefined,0,1", "Gate-A,A2,IO_B,Undefined,0,2"}, PinoutLayout::SpaceAligned},
        PinoutCase{"comma-separated value holding a comma or a quote is written quoted",
            "Pin,Pin Name,Bank\nA1,\"IO,X\",0\nA2,\"IO \"\"Y\"\"\",0\n",
            {"Gate-A,A1,\"IO,X\",Undefined,0,1", "Gate-A,A2,\"IO \"\"Y\"\"\",Undefined,0,2"},
            PinoutLayout::CommaSeparated},
        PinoutCase{"comma-separated row without a name takes its bank as name",
            "Pin,Bank,Pin Name\nA1,0,IO_A\nA2,NC\nA3,0,IO_B\n",
            {"Gate-A,A1,IO_A,Undefined,0,1", "Gate-A,A2,NC,Undefined,0,2", "Gate-A,A3,IO_B,Undefined,0,3"},
            PinoutLayout::CommaSeparated},
        PinoutCase{"tab-separated title with Pin Name for Pin Description",
            "Device/Package kx1 2026-01-01\n\nPin\tPin Name\tBank \nA1\tIO_A\t0\nA2\tIO_B\t1\n",
            {"Gate-A,A1,IO_A,Undefined,0,1", "Gate-B,A2,IO_B,Undefined,0,1"}, PinoutLayout::TitledTab},
        PinoutCase{"titles in any order among other columns",
            "Bank,Type,Pin Name,Pin,Notes\n0,HR,IO_A,A1,x\n1,HR,IO_B,B1,\n",
            {"Gate-A,A1,IO_A,Undefined,0,1", "Gate-B,B1,IO_B,Undefined,0,1"}, PinoutLayout::CommaSeparated},
        PinoutCase{"title below lines of free text",
            "Kelvane test package kx9\nAll pins listed below\n\nPin  Pin Name  Bank\nA1   IO_A      0\n",
            {"Gate-A,A1,IO_A,Undefined,0,1"}, PinoutLayout::SpaceAligned},
        PinoutCase{"name and bank side by side in one tab field",
            "Device/Package kx9\n\nPin\tPin Name    Bank\tType\nA1\tIO_A    0\tHR\n"
            "A2\tA_VERY_LONG_PIN_NAME 0\tHR\nA3\t        1 \tHR\nA4\tIO_D\tHR\nA5\t IO_E    0\tHR\n",
            {"Gate-A,A1,IO_A,Undefined,0,1", "Gate-A,A2,A_VERY_LONG_PIN_NAME,Undefined,0,2",
                "Gate-A,A3,1,Undefined,0,3", "Gate-B,A4,IO_D,Undefined,0,1", "Gate-C,A5,IO_E,Undefined,0,1"},
            PinoutLayout::TitledTab},
        PinoutCase{"tab-stop rows take the last three values and pass over blank lines",
            "Device/Package 4vkx1\n\nPackage\tSlice\tPackage\tBank\tI/O Type\nPad\tIO X/Y\tPin\t\tName\n"
            "--------\t--------\n\nP1\t\tX0Y1 IOB\t\tA1\t0\tIO_A\n\n\nP2\t-\tA2\t-\tGND\n\n",
            {"Gate-A,A1,IO_A,Undefined,0,1", "Gate-B,A2,GND,Undefined,0,1"}, PinoutLayout::TabStop},
        PinoutCase{"comma-separated rows end at a line of padding", "Pin,Pin Name,Bank\nA1,IO_A,0\n,,\nA2,IO_B,1\n",
            {"Gate-A,A1,IO_A,Undefined,0,1"}, PinoutLayout::CommaSeparated},
        PinoutCase{"comma-separated rows end at a footer after separators",
            "Pin,Pin Name,Bank\nA1,IO_A,0\n,,Total Number of Pins,1\nA2,IO_B,1\n", {"Gate-A,A1,IO_A,Undefined,0,1"},
            PinoutLayout::CommaSeparated},
        PinoutCase{"comma-separated rows end at a footer as a comment",
            "Pin,Pin Name,Bank\nA1,IO_A,0\n#Total Number of Pins 1\nA2,IO_B,1\n", {"Gate-A,A1,IO_A,Undefined,0,1"},
            PinoutLayout::CommaSeparated},
        PinoutCase{"comma-separated rows end at a footer as a quoted comment",
            "Pin,Pin Name,Bank\nA1,IO_A,0\n\"#Total Number of Pins 1\"\nA2,IO_B,1\n", {"Gate-A,A1,IO_A,Undefined,0,1"},
            PinoutLayout::CommaSeparated},
        PinoutCase{"titled tab rows end at a footer after tabs",
            "Device/Package kx1\n\nPin\tPin Name\tBank \nA1\tIO_A\t0\n\t\tTotal Number of Pins\t1\nA2\tIO_B\t1\n",
            {"Gate-A,A1,IO_A,Undefined,0,1"}, PinoutLayout::TitledTab},
        PinoutCase{"rows that start as a footer might go on", "Pin,Pin Name,Bank\nT1,IO_A,0\n#2,IO_B,0\nTotal,IO_C,0\n",
            {"Gate-A,T1,IO_A,Undefined,0,1", "Gate-A,#2,IO_B,Undefined,0,2", "Gate-A,Total,IO_C,Undefined,0,3"},
            PinoutLayout::CommaSeparated},
        PinoutCase{"tab-stop rows end at a footer",
            "Device/Package 4vkx1\n\nPackage\tSlice\tPackage\tBank\tI/O Type\nPad\tIO X/Y\tPin\t\tName\n"
            "--------\t--------\n\nP1\t\tX0Y1 IOB\t\tA1\t0\tIO_A\n#Total Number of Pins 1\nP2\t-\tA2\t-\tGND\n",
            {"Gate-A,A1,IO_A,Undefined,0,1"}, PinoutLayout::TabStop},
        PinoutCase{"titled tab rows start after the blank lines below the title",
            "Device/Package kx6 2026\n\nPin\tBank\tBUFIO2\tPin Description \n\n\nP1\t0\tNA\tIO_A \n\nP2\t0\tNA\tIO_B "
            "\n",
            {"Gate-A,P1,IO_A,Undefined,0,1"}, PinoutLayout::TitledTab}));

// A device name longer than any package has names none, so that a long device
// line is not held again as the name.
TEST(DeviceLine, NamesTheDeviceUpToTwoHundredFiftySixCharacters)
{
    for (const std::size_t length : {256u, 257u}) {
        const std::string name(length, 'x');
        // The device line and the blank line are the two lines tab layout passes over, leaving A1
        // as the only row.
        const Outcome outcome = convert("Device/Package " + name + " 2026-01-01\n\nA1\t0\tIO_A \n");

        EXPECT_EQ(outcome.csv, csvOf({"Gate-A,A1,IO_A,Undefined,0,1"})) << length;
        // The CSV is the same at both lengths; only the package name is dropped past 256.
        EXPECT_EQ(outcome.summary.devicePackage, length <= 256 ? test::widen(name) : u"") << length;
    }
}

// Detection holds back at most 200 lines and 64 KiB; past that the file is tab layout,
// and every held-back line still reaches the conversion once, in order.
std::string headerLines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\n";
    return text;
}

TEST(LayoutDetection, FindsTheTitleOnTheTwoHundredthLine)
{
    const Outcome outcome = convert(headerLines(199, "# note") + "Pin  Pin Name  Bank\nA1   IO_A      0\n");

    EXPECT_EQ(outcome.summary.layout, PinoutLayout::SpaceAligned);
    EXPECT_EQ(outcome.csv, csvOf({"Gate-A,A1,IO_A,Undefined,0,1"}));
}

TEST(LayoutDetection, LooksNoFurtherThanTwoHundredLines)
{
    const Outcome outcome = convert(headerLines(200, "# note") + "Pin  Pin Name  Bank\nA1   IO_A      0\n");

    EXPECT_EQ(outcome.summary.layout, PinoutLayout::Tab);
    // Tab layout passes over two of the 202 lines. Notes 3 to 200 become rows 1 to 198 with an
    // empty group, and the title and A1 lines take 199 and 200, so each held-back line is written
    // once, in order.
    std::vector<std::string> rows(198, "Gate-,# note,,Undefined,0,");
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] += std::to_string(i + 1);
    rows.push_back("Gate-,Pin  Pin Name  Bank,,Undefined,0,199");
    rows.push_back("Gate-,A1   IO_A      0,,Undefined,0,200");
    EXPECT_EQ(outcome.csv, csvOf(rows));
}

TEST(LayoutDetection, LooksNoFurtherThanSixtyFourKibibytes)
{
    // This first line alone holds 70 × 1024 + 2 bytes, more than the 65 536 bytes detection holds
    // back.
    const std::string longComment = "# " + std::string(70 * 1024, 'x');
    const Outcome outcome = convert(longComment + "\n\nPin  Pin Name  Bank\nA1   IO_A      0\n");

    EXPECT_EQ(outcome.summary.layout, PinoutLayout::Tab);
    // The long comment and the blank line are tab layout's two passed-over lines, so the title and
    // A1 lines become rows 1 and 2.
    EXPECT_EQ(
        outcome.csv, csvOf({"Gate-,Pin  Pin Name  Bank,,Undefined,0,1", "Gate-,A1   IO_A      0,,Undefined,0,2"}));
}

}  // namespace
}  // namespace kelvane
