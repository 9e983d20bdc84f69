/*
 * Drives the row loop convertLines over a LayoutList of layout types, with a TextLineReader and
 * TextLineWriter opened on temporary files and no pin observer. Adding the test's PipeLayout makes
 * pipe-separated rows convert. KnownLayouts reads the same file as plain tab layout, and a titled
 * comma-separated file converts identically under both lists.
 */
#include <gtest/gtest.h>

#include "Files.h"
#include "RowConversion.h"
#include "TempDir.h"
#include "example/PipeLayout.h"
#include "files/TextLineReader.h"
#include "files/TextLineWriter.h"
#include "vendors/KnownLayouts.h"

namespace kelvane {
namespace {

// A new layout takes a type of its own and a place in a list: the row loop
// reads its rows, and the layouts already known go on as before.
using WithPipes = LayoutList<test::PipeLayout, TabStopLayout, TitledLayout>;

struct Converted {
    std::string csv;
    ConversionSummary facts;
};

template <class Layouts>
Converted convertWith(const std::string& pinout)
{
    test::TempDir dir;
    test::writeFile(dir.file("in.txt"), pinout);
    TextLineReader reader;
    TextLineWriter writer;
    EXPECT_TRUE(reader.Open(test::widen(dir.file("in.txt"))));
    EXPECT_TRUE(writer.Create(test::widen(dir.file("in.txt.csv"))));
    // convertLines supplies the summary; nullptr means no observer is told about pins.
    Converted converted{"", convertLines<Layouts>(reader, writer, nullptr)};
    writer.Close();
    converted.csv = test::readFile(dir.file("in.txt.csv"));
    return converted;
}

// Two lines of free text, three pipe rows, a blank line, and a last line the rows must not reach.
const std::string kPipes = "made by hand\n#pins\nA1|0|IO_A\nA2|0|IO_B\nB1|NA|GND\n\nnot a row\n";
const std::string kHeader = "Pin Group,Number,Name,Type,Swap,Seq.\r\n";

TEST(LayoutList, ANewLayoutInTheListReadsItsRows)
{
    const Converted converted = convertWith<WithPipes>(kPipes);

    // Rows stop before "not a row", so pins stays 3. B1's NA bank opens group B with its own
    // sequence.
    EXPECT_EQ(converted.facts.layout.name(), "pipe layout");
    EXPECT_EQ(converted.csv,
        kHeader
            + "Gate-A,A1,IO_A,Undefined,0,1\r\nGate-A,A2,IO_B,Undefined,0,2\r\n"
              "Gate-B,B1,GND,Undefined,0,1\r\n");
    EXPECT_EQ(converted.facts.pins, 3);
    EXPECT_EQ(converted.facts.stopLine, 6u);
}

TEST(LayoutList, WithoutItTheSameFileIsThePlainTabLayout)
{
    const Converted converted = convertWith<KnownLayouts>(kPipes);

    // Without PipeLayout the first two lines are passed over, and each pipe line has no tab, so it
    // is written whole as a number with an empty group and name.
    EXPECT_EQ(converted.facts.layout, PinoutLayout::Tab);
    EXPECT_EQ(converted.csv,
        kHeader
            + "Gate-,A1|0|IO_A,,Undefined,0,1\r\nGate-,A2|0|IO_B,,Undefined,0,2\r\n"
              "Gate-,B1|NA|GND,,Undefined,0,3\r\n");
}

TEST(LayoutList, TheLayoutsAlreadyKnownGoOnAsBefore)
{
    const std::string titled = "Pin,Pin Name,Bank\nA1,IO_A,0\nA2,GND,NA\n";
    const Converted known = convertWith<KnownLayouts>(titled);
    const Converted withPipes = convertWith<WithPipes>(titled);

    EXPECT_EQ(withPipes.facts.layout, PinoutLayout::CommaSeparated);
    // Adding PipeLayout leaves comma-separated detection and its CSV unchanged.
    EXPECT_EQ(withPipes.csv, known.csv);
    EXPECT_EQ(withPipes.csv, kHeader + "Gate-A,A1,IO_A,Undefined,0,1\r\nGate-B,A2,GND,Undefined,0,1\r\n");
}

}  // namespace
}  // namespace kelvane
