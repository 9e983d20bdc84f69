#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "ConverterFixture.h"
#include "Files.h"
#include "TempDir.h"

extern char** environ;

// The program killed part way, as a user's Ctrl+C or a session's end kills it:
// only a real process shows that the handlers are installed and leave nothing.

namespace kelvane {
namespace {

using test::kConverter;
using test::readFile;
using test::TempDir;
using test::writeFile;

// A pinout that takes the converter long enough to be caught part way.
std::string largePinout(std::size_t pins)
{
    std::string text = "Device/Package demo\n\n";
    text.reserve(pins * 24);
    for (std::size_t pin = 0; pin < pins; ++pin)
        text += "A" + std::to_string(pin) + "\t" + std::to_string(pin / 500) + "\tIO_L" + std::to_string(pin) + " \n";
    return text;
}

bool hasNewFile(const std::string& folder)
{
    for (const std::string& name : test::namesIn(folder)) {
        if (name.starts_with(".board.txt.csv.") && name.ends_with(".new"))
            return true;
    }
    return false;
}

struct Killed {
    bool caught = false;  // the signal came while the new CSV was being written
    int status = 0;
};

// Starts the converter on board.txt and sends it the signal once its new CSV is there.
Killed killPartWay(const TempDir& dir, int signal)
{
    const std::string input = dir.file("board.txt");
    const char* argv[] = {kConverter.c_str(), input.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, kConverter.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    Killed killed;
    if (spawned != 0)
        return killed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!killed.caught && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &killed.status, WNOHANG) == pid)
            return killed;
        if (hasNewFile(dir.path())) {
            kill(pid, signal);
            killed.caught = true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    waitpid(pid, &killed.status, 0);
    return killed;
}

class ConverterKilled : public ::testing::TestWithParam<int> {};

TEST_P(ConverterKilled, LeavesTheCsvThereWasAndNoNewFile)
{
    const int signal = GetParam();
    TempDir dir;
    writeFile(dir.file("board.txt.csv"), "the CSV there was");
    Killed killed;
    // A machine fast enough to finish before the first look gets a larger file.
    for (std::size_t pins = 1 << 20; pins <= (1u << 23) && !killed.caught; pins *= 2) {
        writeFile(dir.file("board.txt"), largePinout(pins));
        writeFile(dir.file("board.txt.csv"), "the CSV there was");
        killed = killPartWay(dir, signal);
        // Signalled as it was done: the CSV it wrote is whole, but shows nothing.
        if (killed.caught && WIFEXITED(killed.status))
            killed.caught = false;
    }
    if (!killed.caught)
        GTEST_SKIP() << "the converter finished every file before it could be signalled";

    ASSERT_TRUE(WIFSIGNALED(killed.status)) << "exit status " << killed.status;
    EXPECT_EQ(WTERMSIG(killed.status), signal);
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"board.txt", "board.txt.csv"}));
    EXPECT_EQ(readFile(dir.file("board.txt.csv")), "the CSV there was");
}

INSTANTIATE_TEST_SUITE_P(Signals, ConverterKilled, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
    [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace kelvane
