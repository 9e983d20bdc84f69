#pragma once

#include <string>
#include <vector>

#include "RunProgram.h"

namespace kelvane::test {

// Runs the converter's command in this process with the arguments after the
// program's name, from workingDir when one is given, and collects its two streams
// as runProgram collects a program's.
ProgramResult runConverterInProcess(const std::vector<std::string>& args, const std::string& workingDir = {});

}  // namespace kelvane::test
