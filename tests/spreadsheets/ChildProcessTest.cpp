#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <thread>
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
    EXPECT_EQ(error,
        "the .xls reader stopped on this workbook (signal " + std::to_string(SIGXFSZ)
            + "): it is damaged or not a workbook");
    sheets::XlsWorkbook workbook(path);
    ASSERT_EQ(workbook.sheetCount(), 1u);
    const sheets::Sheet sheet = workbook.readSheet(0);
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[1].cells.at(2).text, "IO_A1");
}

// Gone, or dead and waiting to be reaped by whoever took it over.
bool processEnded(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const auto state = line.rfind(')');
    return state != std::string::npos && line.size() > state + 2 && (line[state + 2] == 'Z' || line[state + 2] == 'X');
}

// A parent process is killed while its child works with an alarm far off:
// the child must end with it, long before the alarm.
TEST(ChildProcess, DiesWithItsParent)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t parent = fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        close(pipeEnds[0]);
        sheets::runInChild(
            [&] {
                const pid_t self = getpid();
                if (write(pipeEnds[1], &self, sizeof self) != sizeof self)
                    return 1;
                pause();
                return 0;
            },
            600);
        _exit(0);
    }
    close(pipeEnds[1]);
    pid_t child = 0;
    const bool told = read(pipeEnds[0], &child, sizeof child) == sizeof child;
    close(pipeEnds[0]);
    kill(parent, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(parent, &status, 0), parent);
    ASSERT_TRUE(told);
    // Generous: the child ends at once, but a loaded machine may be slow to tell.
    bool ended = false;
    for (int tries = 0; tries < 1200 && !ended; ++tries) {
        ended = processEnded(child);
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended)
        kill(child, SIGKILL);
    EXPECT_TRUE(ended) << "the child outlived its parent";
}

// Each sheet's header states 3,906 rows by 256 columns, which the library
// makes room for as it opens the file: more than the reader is let have.
TEST(XlsReaderChild, RunningOutOfMemoryIsToldAsThat)
{
    if (!sheets::childGrowthIsBounded())
        GTEST_SKIP() << "the reader's memory is not bounded under a sanitizer";
    const test::TempDir dir;
    const std::string path = dir.file("large.xls");
    test::SheetRows rows(3905);
    rows.push_back(std::vector<std::string>(255));
    rows.back().push_back("far");
    test::writeXls(path, {{"A", rows}, {"B", rows}, {"C", rows}, {"D", rows}});
    EXPECT_THROW(sheets::XlsWorkbook(path, 16u << 20), std::bad_alloc);
    const sheets::XlsWorkbook workbook(path);
    ASSERT_EQ(workbook.sheetCount(), 4u);
}

}  // namespace
}  // namespace kelvane
