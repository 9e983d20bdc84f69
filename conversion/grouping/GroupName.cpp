#include "GroupName.h"

#include <cstring>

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
    // No count of groups reaches 26 to the 14th: the letters fit. They come
    // last first, so they are put from the end.
    char letters[kMaxGroupName];
    std::size_t first = kMaxGroupName;
    for (std::int64_t column = groupNumber - kColumnOffset; column > 0 && first > 0; column = (column - 1) / 26)
        letters[--first] = static_cast<char>('A' + (column - 1) % 26);
    const std::size_t count = kMaxGroupName - first;
    std::memcpy(out, letters + first, count);
    return count;
}

std::size_t putNextGroupName(std::int64_t groupNumber, char* name, std::size_t size)
{
    if (groupNumber <= kSingleCharacterGroups + 1)
        return putGroupName(groupNumber, name);
    // Counted up as an odometer of letters: ZZ is followed by AAA.
    for (std::size_t at = size; at > 0; --at) {
        if (name[at - 1] != 'Z') {
            ++name[at - 1];
            return size;
        }
        name[at - 1] = 'A';
    }
    if (size == kMaxGroupName)
        return putGroupName(groupNumber, name);
    name[size] = 'A';
    return size + 1;
}

std::string groupName(std::int64_t groupNumber)
{
    char letters[kMaxGroupName];
    return std::string(letters, putGroupName(groupNumber, letters));
}

}  // namespace kelvane
