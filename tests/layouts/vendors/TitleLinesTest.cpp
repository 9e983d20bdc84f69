#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "bytes/PaddedString.h"
#include "layouts/vendors/TitleLines.h"

namespace kelvane {
namespace {

bool plainHoldsPair(std::string_view line)
{
    for (std::size_t at = 0; at + 1 < line.size(); ++at) {
        const char first = line[at];
        const char second = line[at + 1];
        if (((first == 'c' || first == 'C') && (second == 't' || second == 'T')) || (first == ' ' && second == 'N'))
            return true;
    }
    return false;
}

bool plainMayBeTitleLine(std::string_view line)
{
    if (line.find('"') != std::string_view::npos)
        return true;
    for (const std::string_view end : kTitleEnds) {
        if (line.find(end) != std::string_view::npos)
            return true;
    }
    return false;
}

// Short lines are looked at as masks of the whole line, long ones block by
// block: both give what the plain rule gives, with the pair or the quote at
// either end of the line and across every block's edge, and the bytes past the
// end (a "t" after a final "c", a quote) never counted.
TEST(TitleLines, FindPairsAndQuotesAsThePlainRuleAtAnyLength)
{
    const std::string marks[] = {"ct", "CT", "cT", " N", "unction", "UNCTION", "in Name", "IN NAME", "\"", "c", " ",
        "t", "N", "Pin Name/Function", "-"};
    for (std::size_t length = 0; length <= 80; ++length) {
        for (const std::string& mark : marks) {
            for (std::size_t at = 0; at + mark.size() <= length; at += (at < 20 || at + 20 > length) ? 1 : 7) {
                std::string line(length, 'x');
                line.replace(at, mark.size(), mark);
                // The bytes past the end would make a pair or a quote if they were read.
                const PaddedString padded(line + "tN\"unction");
                const PaddedView view = padded.view().part(0, line.size());
                EXPECT_EQ(mayHoldTitleEnd(view), plainHoldsPair(line)) << '[' << line << ']';
                EXPECT_EQ(mayBeTitleLine(view), plainMayBeTitleLine(line)) << '[' << line << ']';
            }
        }
    }
}

TEST(TitleLines, TellTitleRowsFromPinRows)
{
    const struct {
        const char* line;
        bool titleEnd;
        bool titleLine;
    } cases[] = {
        {"Bank Number\tVREFB Group\tPin Name/Function\tOptional Function(s)\tF1761", true, true},
        {"PAD,Pin/Ball Function,Bank,Dual Function,Differential,High Speed,DQS,CABGA1761", true, true},
        {"B12\t  VREFB12N0\t  IO_L1P_T0_12\t   \t   \t  A2\t   \t", false, false},
        {"1,IO_0_12,12,-,-,-,-,A1", false, false},
        {"\"H1761/", false, true},
        {"Select, not a title", true, false},
    };
    for (const auto& c : cases) {
        const PaddedString line(c.line);
        EXPECT_EQ(mayHoldTitleEnd(line.view()), c.titleEnd) << c.line;
        EXPECT_EQ(mayBeTitleLine(line.view()), c.titleLine) << c.line;
    }
}

}  // namespace
}  // namespace kelvane
