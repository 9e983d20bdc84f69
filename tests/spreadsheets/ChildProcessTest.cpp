#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "TempDir.h"
#include "XlsWriter.h"
#include "spreadsheets/ChildProcess.h"
#include "spreadsheets/MemoryText.h"
#include "spreadsheets/SpreadsheetError.h"
#include "spreadsheets/XlsWorkbook.h"

namespace kelvane {
namespace {

using sheets::ChildEnd;

// A child that is made to die leaves no core file behind.
void noCoreFile()
{
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

struct EndCase {
    const char* name;
    std::function<int()> work;
    ChildEnd end;
};

const EndCase kEnds[] = {
    {"Returns", [] { return 7; }, {false, 7}},
    {"Throws", []() -> int { throw std::runtime_error("no"); }, {false, sheets::kUncaughtExit}},
    {"FaultsOnMemory",
        [] {
            noCoreFile();
            std::raise(SIGSEGV);
            return 0;
        },
        {true, SIGSEGV}},
    {"Aborts",
        []() -> int {
            noCoreFile();
            std::abort();
        },
        {true, SIGABRT}},
    {"OutlivesItsLimit",
        [] {
            pause();
            return 0;
        },
        {true, SIGALRM}},
};

class ChildEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ChildEnds, AreToldApartAndTheParentGoesOn)
{
    const ChildEnd end = sheets::runInChild(GetParam().work, 1);
    EXPECT_EQ(end.signalled, GetParam().end.signalled);
    EXPECT_EQ(end.code, GetParam().end.code);
    EXPECT_EQ(sheets::runInChild([] { return 0; }, 1).code, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChildEnds, ::testing::ValuesIn(kEnds),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(ChildProcess, GivesBackWhatTheChildWroteToAFileMadeBefore)
{
    sheets::MemoryText out;
    const ChildEnd end = sheets::runInChild(
        [&] {
            out.append("from the child");
            return 0;
        },
        5);
    ASSERT_EQ(end.code, 0);
    char text[32] = {};
    EXPECT_EQ(pread(out.descriptor(), text, sizeof text, 0), 14);
    EXPECT_EQ(std::string(text), "from the child");
}

// The reader's child is killed as it writes the sheets: SIGXFSZ ends a process
// that writes past its file size limit, and the child inherits a limit of 0.
TEST(XlsReaderChild, KilledBySignalIsARefusalInWordsAndTheNextReadWorks)
{
    const test::TempDir dir;
    const std::string path = dir.file("pins.xls");
    test::writeXls(path, {{"Pins", {{"Pin", "Bank", "Pin Name"}, {"A1", "#1", "IO_A1"}}}});
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const rlimit none{0, before.rlim_max};
    std::string error;
    noCoreFile();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    try {
        sheets::XlsWorkbook workbook(path);
    } catch (const sheets::SpreadsheetError& refused) {
        error = refused.what();
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    EXPECT_EQ(error, "the .xls reader stopped on this workbook (signal " + std::to_string(SIGXFSZ)
            + "): it is damaged or not a workbook");
    sheets::XlsWorkbook workbook(path);
    ASSERT_EQ(workbook.sheetCount(), 1u);
    const sheets::Sheet sheet = workbook.readSheet(0);
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[1].cells.at(2).text, "IO_A1");
}

}  // namespace
}  // namespace kelvane
