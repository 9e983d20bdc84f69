/*
 * Checks the snapshot format that the .xls reader's output is read from. Sheets written with
 * snapshotHeader and snapshotSheet come back by name and index, and damaged byte strings are
 * refused with exact messages. MemoryText serves the bytes through a descriptor. errorReading
 * reads every sheet, so damage anywhere in the bytes comes to light.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "spreadsheets/MemoryText.h"
#include "spreadsheets/SheetSnapshot.h"
#include "spreadsheets/SpreadsheetError.h"

namespace kelvane {
namespace {

using sheets::Sheet;

template <typename Number>
std::string bytesOf(Number number)
{
    // Copies the number's bytes in the machine's own byte order, the way the hand-built cases
    // below write counts and lengths.
    return std::string(reinterpret_cast<const char*>(&number), sizeof number);
}

const Sheet kPins{
    "Pins", {{0, {{0, "Pin"}, {2, "Pin Name"}}}, {4, {{0, "A1"}, {1, std::string("tab\there, nul\0here", 18)}}}}};
const Sheet kEmpty{"Notes", {}};

std::string goodSnapshot()
{
    // The header with both names comes first, then each sheet's block in the same order.
    return sheets::snapshotHeader({kPins.name, kEmpty.name}) + sheets::snapshotSheet(kPins)
        + sheets::snapshotSheet(kEmpty);
}

// Reads every sheet; the error's text, or empty when all read.
std::string errorReading(const std::string& bytes)
{
    const sheets::MemoryText file(bytes);
    try {
        const sheets::SheetSnapshot snapshot(file.descriptor());
        // Damage inside a sheet's cells may only show when that sheet is read, so every sheet is
        // read.
        for (std::size_t index = 0; index < snapshot.sheetCount(); ++index)
            snapshot.readSheet(index);
        return {};
    } catch (const sheets::SpreadsheetError& error) {
        return error.what();
    }
}

TEST(SheetSnapshot, GivesBackTheSheetsAsWritten)
{
    const sheets::MemoryText file(goodSnapshot());
    const sheets::SheetSnapshot snapshot(file.descriptor());
    ASSERT_EQ(snapshot.sheetCount(), 2u);
    EXPECT_EQ(snapshot.sheetName(1), "Notes");
    // The second sheet first: each is read on its own, by its offset.
    EXPECT_TRUE(snapshot.readSheet(1).rows.empty());
    const Sheet pins = snapshot.readSheet(0);
    EXPECT_EQ(pins.name, "Pins");
    ASSERT_EQ(pins.rows.size(), 2u);
    EXPECT_EQ(pins.rows[1].index, 4u);
    ASSERT_EQ(pins.rows[0].cells.size(), 2u);
    EXPECT_EQ(pins.rows[0].cells[1].column, 2u);
    EXPECT_EQ(pins.rows[0].cells[1].text, "Pin Name");
    // The tab and the NUL survive the round trip.
    EXPECT_EQ(pins.rows[1].cells[1].text, kPins.rows[1].cells[1].text);
}

struct DamagedCase {
    const char* name;
    std::function<std::string()> bytes;
    const char* error;
};

// One sheet whose cells are the given bytes.
std::string oneSheet(const std::string& cells)
{
    // The cells follow their byte length, given as a 64-bit count.
    return sheets::snapshotHeader({"Pins"}) + bytesOf(std::uint64_t{cells.size()}) + cells;
}

// Each case builds its bytes when it runs, and the message must match exactly, not just as a
// prefix.
const DamagedCase kDamaged[] = {
    {"Empty", [] { return std::string(); }, "the .xls reader's output is cut short"},
    {"CutInTheCount", [] { return goodSnapshot().substr(0, 3); }, "the .xls reader's output is cut short"},
    {"CutInTheLastSheet", [] { return goodSnapshot().substr(0, goodSnapshot().size() - 3); },
        "the .xls reader's output is cut short"},
    {"SheetCountTooLarge", [] { return bytesOf(std::uint32_t{1'000'000}) + goodSnapshot().substr(4); },
        "the .xls reader's output names 1000000 sheets, more than it holds"},
    {"NameLengthPastTheEnd", [] { return bytesOf(std::uint32_t{1}) + bytesOf(std::uint32_t{0xFFFFFFFF}) + "Pins"; },
        "the .xls reader's output has a length past its end"},
    {"CellsLengthPastTheEnd",
        [] { return sheets::snapshotHeader({"Pins"}) + bytesOf(std::uint64_t{1} << 62) + "cells"; },
        "the .xls reader's output has a length past its end"},
    {"BytesAfterTheLastSheet", [] { return goodSnapshot() + "x"; },
        "the .xls reader's output has bytes after its last sheet"},
    {"CellCutShort", [] { return oneSheet(bytesOf(std::uint32_t{0}) + "ab"); },
        "the .xls reader's output is cut short"},
    {"TextPastItsSheet",
        [] {
            // The last count, 9, asks for more text than the three bytes left in the sheet.
            return oneSheet(bytesOf(std::uint32_t{0}) + bytesOf(std::uint32_t{0}) + bytesOf(std::uint32_t{9}) + "Pin");
        },
        "the .xls reader's output has a length past its end"},
    {"RowsOutOfOrder",
        [] {
            // substr(8) drops each block's 64-bit length, leaving bare rows that are joined under
            // a single length. Row 5 then comes before row 2.
            return oneSheet(sheets::snapshotSheet(Sheet{"", {{5, {{0, "A"}}}}}).substr(8)
                + sheets::snapshotSheet(Sheet{"", {{2, {{0, "B"}}}}}).substr(8));
        },
        "the .xls reader's output has rows out of order in sheet 'Pins'"},
};

class DamagedSnapshot : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSnapshot, IsRefusedSayingWhatIsWrong)
{
    EXPECT_EQ(errorReading(GetParam().bytes()), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSnapshot, ::testing::ValuesIn(kDamaged),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
