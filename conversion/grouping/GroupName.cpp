#include "GroupName.h"

#include <algorithm>

namespace kelvane {

namespace {
constexpr std::int64_t kSingleCharacterGroups = 63;
// Group 64 is spreadsheet column 27 (AA).
constexpr std::int64_t kColumnOffset = 37;
}  // namespace

std::size_t putGroupName(std::int64_t groupNumber, char* out)
{
    if (groupNumber <= 0)
        return 0;
    if (groupNumber <= kSingleCharacterGroups) {
        *out = static_cast<char>(0x40 + groupNumber);
        return 1;
    }
    // No count of groups reaches 26 to the 14th: the letters fit.
    char letters[kMaxGroupName];
    std::size_t count = 0;
    for (std::int64_t column = groupNumber - kColumnOffset; column > 0; column = (column - 1) / 26)
        letters[count++] = static_cast<char>('A' + (column - 1) % 26);
    std::reverse_copy(letters, letters + count, out);
    return count;
}

std::string groupName(std::int64_t groupNumber)
{
    char letters[kMaxGroupName];
    return std::string(letters, putGroupName(groupNumber, letters));
}

}  // namespace kelvane
