#include <gtest/gtest.h>

#include "Files.h"
#include "RowConversion.h"
#include "TempDir.h"
#include "files/TextLineReader.h"
#include "files/TextLineWriter.h"
#include "kicad/SymbolLibraryFile.h"
#include "madeup/MadeUpVendor.h"
#include "vendors/KnownLayouts.h"

namespace kelvane {
namespace {

// The test program's own list of layouts: the known ones and the made-up vendor's.
using TestLayouts = KnownLayouts::With<test::MadeUpLayout>;

// A made-up vendor is its folder and a line in a list: its file converts to the
// CSV and to a symbol typed, named and divided by its own profile.
TEST(MadeUpVendor, ItsFileConvertsToCsvAndSymbolByItsProfile)
{
    test::TempDir dir;
    const std::string input = dir.file("MU1K-MQ8.txt");
    test::writeFile(input, "MU1K in MQ8\n#made-up pins\n1;1;IO1\n2;1;VDD1\n3;NA;GND\n4;2;IO2\n5;NA;MYSTERY\n");
    TextLineReader reader;
    TextLineWriter writer;
    ASSERT_TRUE(reader.Open(test::widen(input)));
    ASSERT_TRUE(writer.Create(test::widen(input + ".csv")));
    SymbolPinCollector pins;
    const ConversionSummary summary = convertLines<TestLayouts>(reader, writer, &pins);
    writer.Close();
    reader.Close();

    EXPECT_EQ(summary.layout.name(), "made-up vendor's layout");
    EXPECT_EQ(summary.vendor, &test::kMadeUpProfile);
    EXPECT_EQ(test::readFile(input + ".csv"),
        "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,1,IO1,Undefined,0,1\r\nGate-A,2,VDD1,Undefined,0,2\r\n"
        "Gate-B,3,GND,Undefined,0,1\r\nGate-C,4,IO2,Undefined,0,1\r\nGate-D,5,MYSTERY,Undefined,0,1\r\n");

    const SymbolLibraryOutcome outcome = writeSymbolLibrary(test::widen(input), summary, pins);
    ASSERT_EQ(outcome.status, SymbolLibraryOutcome::Status::Written) << test::narrow(outcome.problem);
    EXPECT_EQ(outcome.untypedNames, std::vector<std::u16string>{u"MYSTERY"});
    const std::string library = test::readFile(input + ".kicad_sym");
    // Typed by its rules, its supply in the unit of the bank it names.
    EXPECT_NE(library.find("(pin bidirectional line"), std::string::npos) << library;
    EXPECT_NE(library.find("(pin power_in line"), std::string::npos) << library;
    EXPECT_NE(library.find("\"Bank 1\""), std::string::npos) << library;
    EXPECT_NE(library.find("\"Bank 2\""), std::string::npos) << library;
    // Its family's document, and a filter for a footprint of its own name.
    EXPECT_NE(library.find("https://example.com/mu1-pinout"), std::string::npos) << library;
}

}  // namespace
}  // namespace kelvane
