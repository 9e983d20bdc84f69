#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvane {

// The letters after "Gate-" for the n-th group (counted from 1; 0 means no group
// has started yet and gives no letters). Groups 1 to 63 take the single character
// 0x40 + n (A..Z, [ \ ] ^ _ `, a..z, { | } ~, DEL); from 64 on, spreadsheet-style
// column letters starting at AA: 64 AA, 89 AZ, 90 BA, ..., ZZ, then AAA.
std::string groupName(std::int64_t groupNumber);

// The same letters put at out, which has room for kMaxGroupName; returns how many.
inline constexpr std::size_t kMaxGroupName = 14;
std::size_t putGroupName(std::int64_t groupNumber, char* out);

// The same, given the size letters at name of the group numbered one less, which
// it puts its letters over: a new group costs no division per letter.
std::size_t putNextGroupName(std::int64_t groupNumber, char* name, std::size_t size);

}  // namespace kelvane
