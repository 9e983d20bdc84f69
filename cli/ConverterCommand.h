#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace kelvane::cli {

// Runs kelvane-convert with the arguments that follow the program's name: prints
// to out and err only, and returns the exit status (0 all converted, 1 a FILE not
// converted or printing to out failed, 2 a usage error). out is flushed, not closed.
int runConverter(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace kelvane::cli
