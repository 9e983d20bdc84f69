#pragma once

#include <string>
#include <vector>

namespace kelvane::shell {

// What the dialog program is asked to do by its arguments (the program's name
// left out). Options of the window system are not known here: they are taken
// out before the arguments are read for a file.
struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };

    Action action = Action::Run;
    // The files to start with, as the system passed them, in order.
    std::vector<std::string> files;
    // What is wrong, for a usage error.
    std::string error;
};

// --help and --version win wherever they stand before "--"; after "--" every
// argument is a file name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The text that --help prints.
const char* commandLineUsage();

}  // namespace kelvane::shell
