#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::test {

struct ProgramResult {
    int exitCode;  // -1 when the program was killed by a signal
    std::string out;
    std::string err;
};

// Where the program's standard output goes; standard error is always collected.
enum class StandardOutput {
    Collected,   // a pipe read to the end, into ProgramResult::out
    BrokenPipe,  // a pipe nobody reads: its reading end is closed before the start
    FullDevice,  // /dev/full, where every write fails for want of space
    Closed,      // no standard output at all
};

struct RunOptions {
    // Applies to the program with SIGXFSZ ignored.
    std::optional<std::uint64_t> fileSizeLimit;
    std::string workingDir;
    StandardOutput standardOutput = StandardOutput::Collected;
    // Else standard input is /dev/null.
    bool standardInputClosed = false;
};

// Runs a program with the arguments and collects what it prints.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args, const RunOptions& options);
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
    std::optional<std::uint64_t> fileSizeLimit = std::nullopt, const std::string& workingDir = {});

}  // namespace kelvane::test
