#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "RunProgram.h"

namespace kelvane {
namespace {

using test::StandardOutput;

// The open files of the shell that runs the check, from lines "FD TARGET", a pipe as "pipe".
std::map<int, std::string> openFiles(const std::string& listing)
{
    std::map<int, std::string> files;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        const auto blank = line.find(' ');
        const std::string target = line.substr(blank + 1);
        files[std::stoi(line.substr(0, blank))] = target.starts_with("pipe:") ? "pipe" : target;
    }
    return files;
}

struct StreamsCase {
    const char* label;
    StandardOutput output;
    bool standardInputClosed;
    std::map<int, std::string> files;
};

void PrintTo(const StreamsCase& c, std::ostream* os)
{
    *os << c.label;
}

class RunProgramStreams : public ::testing::TestWithParam<StreamsCase> {};

// The converter tests rely on these: a stream meant to be closed is closed, and no
// file of the test program's own reaches the program as a fourth.
TEST_P(RunProgramStreams, AreTheOnesAskedForAndNoOthers)
{
    // A child lists the shell's files and opens standard error itself: a redirection
    // would have the shell open files of its own. The ":" keeps the shell from
    // becoming the child.
    const auto result =
        test::runProgram("/bin/sh", {"-c", "find /proc/$$/fd -mindepth 1 -fprintf /dev/stderr '%f %l\\n'; :"},
            test::RunOptions{std::nullopt, {}, GetParam().output, GetParam().standardInputClosed});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(openFiles(result.err), GetParam().files) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Streams, RunProgramStreams,
    ::testing::Values(
        StreamsCase{"Collected", StandardOutput::Collected, false, {{0, "/dev/null"}, {1, "pipe"}, {2, "pipe"}}},
        StreamsCase{"BrokenPipe", StandardOutput::BrokenPipe, false, {{0, "/dev/null"}, {1, "pipe"}, {2, "pipe"}}},
        StreamsCase{"FullDevice", StandardOutput::FullDevice, false, {{0, "/dev/null"}, {1, "/dev/full"}, {2, "pipe"}}},
        StreamsCase{"FullDeviceAndNoInput", StandardOutput::FullDevice, true, {{1, "/dev/full"}, {2, "pipe"}}},
        StreamsCase{"ClosedAndNoInput", StandardOutput::Closed, true, {{2, "pipe"}}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kelvane
