#pragma once

#include <string>
#include <vector>

namespace kelvane::test {

// What the read calls on one file do, in order: a positive number lets that call
// take at most so many bytes, kFail makes it fail with EIO. kShrink cuts the file
// off where reading stands and kGrow adds a line at its end, as a copy still being
// written or a share that changes would, before the call reads; kTerminate sends
// the program SIGTERM first, and kTerminateAtEnd once a read finds the end of the
// file, as its last step. Calls past the plan, and reads of any other file, go
// through unchanged.
inline constexpr long kFail = -1;
inline constexpr long kShrink = -2;
inline constexpr long kGrow = -3;
inline constexpr long kTerminate = -4;
inline constexpr long kTerminateAtEnd = -5;
void planReads(const std::string& path, std::vector<long> plan);
void clearReadPlan();

}  // namespace kelvane::test
