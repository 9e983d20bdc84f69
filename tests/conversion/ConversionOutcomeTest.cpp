/*
 * Checks that the ConversionOutcome returned by PinoutCsvConverter::Convert agrees with the one
 * message a RecordingSink receives, so a caller can act on the outcome alone. Each table case
 * prepares a temporary folder, converts, and then compares the status, the summary's layout and
 * counts, and the warnings. A written outcome must also name the CSV path, while a refusal must
 * carry the same reason the sink showed. A second test passes in a summary of the caller's own and
 * checks that Convert fills it with the values of the outcome.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "TempDir.h"

namespace kelvane {
namespace {

using Status = ConversionOutcome::Status;
using test::readFile;
using test::TempDir;
using test::writeFile;
using namespace std::string_literals;

// What Convert returns agrees with what the sink was shown, so that a caller can
// act on it without reading the messages.
struct OutcomeCase {
    const char* name;
    // Prepares the folder and returns the input's path.
    std::function<std::string(const TempDir&)> prepare;
    Status status;
    PinoutLayout layout;
    std::int64_t pins;
    std::int64_t groups;
    std::vector<std::string> warnings;
    // What follows the input's path in the reason of a refusal.
    std::string refusal;
};

void PrintTo(const OutcomeCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string pinoutIn(const TempDir& dir, const std::string& bytes)
{
    writeFile(dir.file("pins.txt"), bytes);
    return dir.file("pins.txt");
}

class ConversionOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ConversionOutcomes, TellWhatTheSinkWasShown)
{
    const OutcomeCase& c = GetParam();
    TempDir dir;
    const std::string input = c.prepare(dir);
    test::RecordingSink sink;

    // The CSV goes next to the input, named as the input plus ".csv", which is the one file a
    // written outcome must list.
    const ConversionOutcome outcome = PinoutCsvConverter().Convert(test::widen(input), sink);

    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.written(), c.status != Status::Refused);
    EXPECT_EQ(sink.messages[0].style, outcome.written() ? MessageStyle::Plain : MessageStyle::Error);
    EXPECT_EQ(outcome.summary.layout, c.layout);
    EXPECT_EQ(outcome.summary.pins, c.pins);
    EXPECT_EQ(outcome.summary.groups, c.groups);
    EXPECT_EQ(outcome.summary.warnings, c.warnings);
    if (outcome.written()) {
        // The real path is compared, so a temporary folder reached through a link still matches
        // the resolved name the converter reports.
        EXPECT_EQ(outcome.filesWritten, std::vector<std::u16string>{test::widen(test::realPath(input + ".csv"))});
        EXPECT_EQ(outcome.refusal, u"");
        // The plain message's reason is the warnings joined by newlines, so a clean conversion
        // shows an empty reason.
        std::string shown;
        for (const std::string& warning : c.warnings)
            shown += (shown.empty() ? "" : "\n") + warning;
        EXPECT_EQ(test::narrow(sink.messages[0].reason), shown);
    } else {
        EXPECT_TRUE(outcome.filesWritten.empty());
        // A refusal starts with the input path as given, then the case's suffix, for example
        // ".../missing.txt: no such file".
        EXPECT_EQ(test::narrow(outcome.refusal), input + c.refusal);
        EXPECT_EQ(outcome.refusal, sink.messages[0].reason);
    }
}

// Two tab-separated pin rows after a header line and a blank line, which the Converted case
// expects to become 2 pins in 2 groups.
const std::string kTwoPins = "Device/Package demo\n\nA1\t0\tIO_A \nA2\tNA\tGND \n";

INSTANTIATE_TEST_SUITE_P(Outcomes, ConversionOutcomes,
    ::testing::Values(OutcomeCase{"Converted", [](const TempDir& dir) { return pinoutIn(dir, kTwoPins); },
                          Status::Converted, PinoutLayout::Tab, 2, 2, {}, ""},
        OutcomeCase{"ConvertedWithTwoWarnings",
            [](const TempDir& dir) {
                // The s suffix keeps the embedded NUL byte; a plain literal would end at "IO". The
                // footer states 3 pins but only 2 rows convert, which gives the second warning.
                return pinoutIn(dir, "Pin,Pin Name,Bank\nA1,IO_A,0\nA2,IO\0B,1\nTotal Number of Pins,3\n"s);
            },
            Status::ConvertedWithWarnings, PinoutLayout::CommaSeparated, 2, 2,
            {"the footer states 3 pins, but 2 were converted",
                "line 3 holds a NUL byte, which ends its text; the bytes after it on that line are not read as they "
                "stand"},
            ""},
        OutcomeCase{"InputRefused", [](const TempDir& dir) { return dir.file("missing.txt"); }, Status::Refused,
            PinoutLayout::Tab, 0, 0, {}, ": no such file"},
        OutcomeCase{"CsvRefused",
            [](const TempDir& dir) {
                // Putting a folder where the CSV would go lets the input read cleanly but refuses
                // the output.
                const std::string input = pinoutIn(dir, kTwoPins);
                ::mkdir((input + ".csv").c_str(), 0700);
                return input;
            },
            Status::Refused, PinoutLayout::Tab, 0, 0, {}, ".csv: is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// The summary kept apart is the outcome's, for callers that hand it on.
TEST(ConversionOutcomes, SummaryKeptApartIsTheOutcomes)
{
    TempDir dir;
    // One tab row sits between two header lines, with a footer stating 2 pins; only 1 converts, so
    // the result carries a warning.
    const std::string input = pinoutIn(dir, "x\ny\nA1\t0\tIO_A \n\nTotal Number of Pins, 2\n");
    test::RecordingSink sink;
    ConversionSummary summary;
    // The preset 99 shows that Convert replaces the caller's count rather than keeping or adding
    // to it; it ends as 1.
    summary.pins = 99;

    const ConversionOutcome outcome = PinoutCsvConverter().Convert(test::widen(input), sink, summary);

    EXPECT_EQ(outcome.status, Status::ConvertedWithWarnings);
    EXPECT_EQ(summary.pins, 1);
    EXPECT_EQ(summary.statedPins, std::optional<std::int64_t>(2));
    EXPECT_EQ(summary.warnings, outcome.summary.warnings);
    EXPECT_EQ(summary.devicePackage, outcome.summary.devicePackage);
}

}  // namespace
}  // namespace kelvane
