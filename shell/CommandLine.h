#pragma once

#include <optional>
#include <string>
#include <vector>

// What the dialog program is asked to do by its arguments (the program's name
// left out). Options of the window system are not known here: they are taken
// out before the arguments are read for a file.
struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };

    Action action = Action::Run;
    // The file to start with, as the system passed it.
    std::optional<std::string> file;
    // What is wrong, for a usage error.
    std::string error;
};

// --help and --version win wherever they stand before "--"; after "--" every
// argument is a file name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The text that --help prints.
const char* commandLineUsage();
