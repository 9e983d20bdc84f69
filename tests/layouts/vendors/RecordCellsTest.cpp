#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/vendors/PackageTitle.h"
#include "bytes/PaddedString.h"
#include "layouts/vendors/RecordCells.h"
#include "files/PackageFileName.h"

namespace kelvane {
namespace {

std::vector<std::string> cellsOf(const RecordCells& cells)
{
    std::vector<std::string> texts;
    for (std::size_t index = 0; index < cells.size(); ++index)
        texts.emplace_back(cells[index]);
    return texts;
}

TEST(RecordCells, SplitsTrimsAndUnquotes)
{
    const struct {
        const char* record;
        char separator;
        std::vector<std::string> cells;
        bool closed;
    } cases[] = {
        {"B1\t  VREFB1N0\t  IO\t   \t\t", '\t', {"B1", "VREFB1N0", "IO", "", "", ""}, true},
        {"3A\t\"INIT_DONE,AS_nCSO0\"\tAB4\r", '\t', {"3A", "INIT_DONE,AS_nCSO0", "AB4"}, true},
        {"\"# Notes, for the tests\",,", ',', {"# Notes, for the tests", "", ""}, true},
        {"a,\"say \"\"hi\"\"\",b", ',', {"a", "say \"hi\"", "b"}, true},
        {"Bank\t\"F256/\nU256\"\tE144", '\t', {"Bank", "F256/\nU256", "E144"}, true},
        {"Bank\t\"F256/", '\t', {"Bank", "F256/"}, false},
        {"6\" reel\tA1", '\t', {"6\" reel", "A1"}, true},
    };
    for (const auto& c : cases) {
        RecordCells cells;
        const PaddedString record(c.record);
        EXPECT_EQ(cells.split(record.view(), c.separator), c.closed) << c.record;
        EXPECT_EQ(cellsOf(cells), c.cells) << c.record;
    }
}

// Records without quotes, the most common, are split from masks where they are
// short: the cells are the same on either side of that length, and at every
// block's edge, as the plain rule gives them.
TEST(RecordCells, SplitsUnquotedRecordsAlikeAtAnyLength)
{
    const auto plainCells = [](const std::string& record, char separator) {
        std::vector<std::string> cells;
        for (std::size_t start = 0;;) {
            const std::size_t end = std::min(record.find(separator, start), record.size());
            const std::string cell = record.substr(start, end - start);
            const std::size_t first = cell.find_first_not_of(" \t\r\n");
            cells.push_back(
                first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(" \t\r\n") - first + 1));
            if (end == record.size())
                return cells;
            start = end + 1;
        }
    };
    const struct {
        std::string tail;
        char separator;
    } cases[] = {
        {",IO_0_12,12,-,-,-,-,A1", ','},
        {"\t  VREFB12N0\t  IO_0_12\t   \t   \t  A1\t   \t", '\t'},
        {",, ,\t,\r", ','},
        {"\t", '\t'},
        {" x \r", ','},
    };
    for (const auto& c : cases) {
        for (std::size_t size = c.tail.size(); size <= 70; ++size) {
            const std::string record = std::string(size - c.tail.size(), 'k') + c.tail;
            RecordCells cells;
            const PaddedString padded(record);
            EXPECT_TRUE(cells.split(padded.view(), c.separator));
            EXPECT_EQ(cellsOf(cells), plainCells(record, c.separator)) << record;
        }
    }
}

// A short record split from masks answers anyEndsWith from the cells' last
// bytes; padded with empty cells past the masks' length it is split and looked at
// the plain way: both give the same answer, whichever cell ends as a title does.
TEST(RecordCells, TellTitleEndsAlikeWhetherSplitFromMasksOrNot)
{
    constexpr std::string_view kEnds[] = {"unction", "in Name"};
    const struct {
        const char* record;
        char separator;
        bool endsAsTitle;
    } cases[] = {
        {"1,IO_0_12,12,-,-,-,-,A1", ',', false},
        {"B12\t  VREFB12N0\t  IO_L1P_T0_12\t   \t   \t  A2\t   \t", '\t', false},
        {"PAD,Pin/Ball Function,Bank", ',', true},
        {"Pin/Ball Function,1,2", ',', true},
        {"1,2,Pin Name  ", ',', true},
        {"Bank\tPin Name/Function (1)", '\t', true},
        {"Bank\tPin Name/Function*", '\t', true},
        {"Bank\tFunction (1a)", '\t', false},
        {"GND,VCC,junction box", ',', false},
        {"12,Function \xB9", ',', true},
        {"", ',', false},
    };
    for (const auto& c : cases) {
        for (const bool padded : {false, true}) {
            std::string text = c.record;
            if (padded)
                text.append(80, c.separator);
            RecordCells cells;
            const PaddedString record(text);
            ASSERT_TRUE(cells.split(record.view(), c.separator)) << text;
            EXPECT_EQ(cells.anyEndsWith(kEnds), c.endsAsTitle) << c.record << (padded ? " (padded)" : "");
        }
    }
}

TEST(RecordJoiner, JoinsAQuotedCellOverLinesAndGivesUpOnOneThatNeverCloses)
{
    RecordJoiner joiner;
    RecordCells cells;
    const PaddedString first("Bank\t\"Pin Name");
    const PaddedString second("/Function\"\tF256");
    EXPECT_FALSE(joiner.add(first.view(), '\t', cells));
    EXPECT_TRUE(joiner.add(second.view(), '\t', cells));
    EXPECT_EQ(cellsOf(cells), (std::vector<std::string>{"Bank", "Pin Name\n/Function", "F256"}));
    EXPECT_EQ(joiner.lineCount(), 2u);

    const PaddedString open("\"never closed");
    const PaddedString more("more");
    EXPECT_FALSE(joiner.add(open.view(), '\t', cells));
    std::size_t lines = 1;
    while (!joiner.add(more.view(), '\t', cells))
        ++lines;
    EXPECT_EQ(lines + 1, RecordJoiner::kMaxLines);
    EXPECT_FALSE(joiner.finish(cells));
}

// A title row of many cells, each over a few lines, is longer than one cell
// may be: the bound is each cell's, and the record's own is far above it.
TEST(RecordJoiner, BoundsEachQuotedCellAndTheRecordApart)
{
    const auto lines = [](std::size_t cells) {
        std::vector<std::string> split{"Bank"};
        for (std::size_t cell = 0; cell < cells; ++cell) {
            split.back() += "\t\"Title " + std::to_string(cell);
            split.emplace_back("over");
            split.emplace_back("lines\"");
        }
        split.back() += "\tF256";
        return split;
    };
    const struct {
        std::size_t cells;
        bool leftOpen;
    } cases[] = {
        {(RecordJoiner::kMaxLines / 2) + 1, false},
        {(RecordJoiner::kMaxRecordLines - 1) / 2, false},
        {RecordJoiner::kMaxRecordLines / 2, true},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> record = lines(c.cells);
        RecordJoiner joiner;
        RecordCells cells;
        // The last line read stays, as the cells on it point into it.
        std::vector<PaddedString> read(record.size());
        std::size_t taken = 0;
        bool complete = false;
        for (const std::string& line : record) {
            read[taken].assign(line);
            if ((complete = joiner.add(read[taken++].view(), '\t', cells)))
                break;
        }
        ASSERT_TRUE(complete) << c.cells;
        EXPECT_EQ(joiner.leftOpen(), c.leftOpen) << c.cells;
        EXPECT_EQ(joiner.lineCount(), taken) << c.cells;
        if (!c.leftOpen) {
            EXPECT_EQ(taken, record.size()) << c.cells;
            EXPECT_EQ(cells.size(), c.cells + 2) << c.cells;
            EXPECT_EQ(std::string_view(cells[c.cells + 1]), "F256") << c.cells;
        } else {
            EXPECT_EQ(taken, RecordJoiner::kMaxRecordLines) << c.cells;
        }
    }
}

// A record read line by line gives the cells of its lines joined by LFs and
// split at once, whatever stands on the lines around its quotes.
TEST(RecordJoiner, GivesTheCellsOfTheJoinedLines)
{
    const std::vector<std::vector<std::string>> records = {
        {"a, \"b", "c\" ,d"},
        {"x,\"one", "two", "three\"tail,y"},
        {"\"\",p,\"q\"\"", "\"\"r\", \"s", "t\""},
        {"h\t\"F256/", "U256\"\t\"E144", "\"\tz"},
        {"1,\"open\r", "", "\"\r"},
        {"  \"lead", "  mid  ", "end\"  ,  last  "},
    };
    for (const auto& lines : records) {
        const char separator = lines[0].find('\t') != std::string::npos ? '\t' : ',';
        std::string joined;
        for (const std::string& line : lines)
            joined += (joined.empty() ? "" : "\n") + line;
        RecordCells whole;
        const PaddedString record(joined);
        EXPECT_TRUE(whole.split(record.view(), separator)) << joined;

        RecordJoiner joiner;
        RecordCells cells;
        std::size_t complete = 0;
        for (const std::string& line : lines) {
            // A line of a record that goes on is gone before the next comes,
            // as the reader's buffer moves on.
            PaddedString copy(line);
            const bool done = joiner.add(copy.view(), separator, cells);
            if (!done)
                copy.assign(std::string(line.size(), '#'));
            complete += done;
            if (done) {
                EXPECT_EQ(cellsOf(cells), cellsOf(whole)) << joined;
            }
        }
        EXPECT_EQ(complete, 1u) << joined;
        EXPECT_FALSE(joiner.leftOpen()) << joined;
        EXPECT_EQ(joiner.lineCount(), lines.size()) << joined;
    }
}

// A quote that never closes holds its text once, each line looked at once,
// and is told apart from a record that closes.
TEST(RecordJoiner, HoldsAnOpenRecordOnceAndSaysItWasLeftOpen)
{
    const std::string piece(64 * 1024, 'L');
    const PaddedString first("1,\"" + piece);
    const PaddedString line(piece);
    RecordJoiner joiner;
    RecordCells cells;
    ASSERT_FALSE(joiner.add(first.view(), ',', cells));
    for (std::size_t count = 2; count < RecordJoiner::kMaxLines; ++count)
        ASSERT_FALSE(joiner.add(line.view(), ',', cells));
    ASSERT_TRUE(joiner.add(line.view(), ',', cells));
    EXPECT_TRUE(joiner.leftOpen());
    const std::size_t record = RecordJoiner::kMaxLines * (piece.size() + 1);
    EXPECT_EQ(cells[1].size(), record - 1);
    EXPECT_LE(cells.heldPeak(), record);

    const PaddedString closed("\"2\",3");
    EXPECT_TRUE(joiner.add(closed.view(), ',', cells));
    EXPECT_FALSE(joiner.leftOpen());
    ASSERT_FALSE(joiner.add(first.view(), ',', cells));
    EXPECT_TRUE(joiner.finish(cells));
    EXPECT_TRUE(joiner.leftOpen());
    EXPECT_EQ(cells[1].text(), piece);
}

TEST(PackageTitles, TellPackageColumnsFromTheOthers)
{
    for (const char* name : {"F256", "F256/U256", "F256/\r\nU256", "E144 (4)", "HF55", "CABGA381", "csfBGA285",
             "84-Pin PLCC ", "780-Pin FineLine BGA", "QFN72"})
        EXPECT_TRUE(isPackageName(name)) << name;
    for (const char* name : {"Bank Number", "VREF", "DQS for X8/X9 in F256/U256", "DQS for X4", "Pin Name/Function",
             "GXB_L0", "PADN", "HIGHSPEED", "Dedicated Tx/Rx Channel", "", "F1", "A12345"})
        EXPECT_FALSE(isPackageName(name)) << name;
}

// Title sets in any order and among other columns; other titles are none of them.
TEST(PackageTitles, ReadEachShapesTitleSet)
{
    const struct {
        const char* title;
        char separator;
        std::optional<TableShape> shape;
        std::size_t nameColumn;
        std::vector<std::string> packages;
    } cases[] = {
        {"IO Bank\tVREF Pin Reference\tMaximum Current Subgroup\tPin Name/Function \tF484\tU484", '\t',
            TableShape::IntelSideBySide, 3, {"F484", "U484"}},
        {"\"Pin Name/Function\"\tOptional Function(s)\tBank Number\t780-Pin FineLine BGA\tDQS for X4", '\t',
            TableShape::IntelPerPackage, 0, {"780-Pin FineLine BGA"}},
        {"Pin Name\t84-Pin PLCC \t144-Pin TQFP", '\t', TableShape::IntelDedicated, 0, {"84-Pin PLCC", "144-Pin TQFP"}},
        {"PADN,Pin/Ball Function,CUST_NAME,BANK,Dual Function,LVDS,HIGHSPEED,DQS,CABGA256,CSFBGA121", ',',
            TableShape::Lattice, 1, {"CABGA256", "CSFBGA121"}},
        // The Xilinx titles, and titles without a package column, are no such set.
        {"Pin\tPin Name\tMemory Byte Group\tBank\tI/O Type", '\t', std::nullopt, 0, {}},
        {"Bank Number\tPin Name/Function\tOptional Function(s)", '\t', std::nullopt, 0, {}},
        {"PAD,Pin/Ball Function,Bank,CABGA381", '\t', std::nullopt, 0, {}},
        {"Name\tPin Name\t84-Pin PLCC", '\t', std::nullopt, 0, {}},
    };
    for (const auto& c : cases) {
        RecordCells cells;
        const PaddedString titleRow(c.title);
        cells.split(titleRow.view(), c.separator);
        const auto title = readPackageTitle(cells, c.separator);
        ASSERT_EQ(title.has_value(), c.shape.has_value()) << c.title;
        if (!title)
            continue;
        EXPECT_EQ(title->shape, *c.shape) << c.title;
        EXPECT_EQ(title->nameColumn, c.nameColumn) << c.title;
        std::vector<std::string> packages;
        for (const PackageColumn& package : title->packages)
            packages.push_back(package.name);
        EXPECT_EQ(packages, c.packages) << c.title;
    }
}

TEST(PackageFileNames, AreSafeForAFileName)
{
    EXPECT_EQ(packageFileName("F256/U256"), "F256-U256");
    EXPECT_EQ(packageFileName("780-Pin FineLine BGA"), "780-Pin-FineLine-BGA");
    EXPECT_EQ(packageFileName("../x"), "---x");
    EXPECT_EQ(packageCsvPath(u"dir/pins.txt", "E144"), u"dir/pins.txt.E144.csv");
}

}  // namespace
}  // namespace kelvane
