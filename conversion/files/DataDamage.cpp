#include "DataDamage.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace kelvane {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

// Calls visit(bytes, count, offset) for each piece of the file from offset on,
// until it returns false or the file ends.
template <class Visit>
void eachPiece(int fd, std::uint64_t offset, Visit visit)
{
    const auto chunk = std::make_unique<char[]>(kChunk);
    for (;;) {
        const ssize_t count = ::pread(fd, chunk.get(), kChunk, static_cast<off_t>(offset));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0 || !visit(chunk.get(), static_cast<std::size_t>(count), offset))
            return;
        offset += static_cast<std::uint64_t>(count);
    }
}

std::uint64_t lineAt(int fd, std::uint64_t offset)
{
    std::uint64_t line = 1;
    eachPiece(fd, 0, [&](const char* bytes, std::size_t count, std::uint64_t at) {
        const std::size_t upTo = static_cast<std::size_t>(std::min<std::uint64_t>(count, offset - at));
        line += static_cast<std::uint64_t>(std::count(bytes, bytes + upTo, '\n'));
        return at + count < offset;
    });
    return line;
}

std::optional<std::uint64_t> firstNul(int fd)
{
    std::optional<std::uint64_t> found;
    eachPiece(fd, 0, [&](const char* bytes, std::size_t count, std::uint64_t at) {
        const char* nul = std::find(bytes, bytes + count, '\0');
        if (nul != bytes + count)
            found = at + static_cast<std::uint64_t>(nul - bytes);
        return !found;
    });
    return found;
}

bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == '\x1a' || byte == '\0';
}

}  // namespace

DataDamage findDataDamage(int fd, bool nulMet, std::int64_t endOfTextOffset)
{
    DataDamage damage;
    if (nulMet) {
        if (const auto nul = firstNul(fd))
            damage.nulLine = lineAt(fd, *nul);
    }
    if (endOfTextOffset >= 0) {
        const auto after = static_cast<std::uint64_t>(endOfTextOffset) + 1;
        bool text = false;
        eachPiece(fd, after, [&](const char* bytes, std::size_t count, std::uint64_t) {
            text = text || !std::all_of(bytes, bytes + count, isBlank);
            damage.bytesAfterEndOfText += count;
            return true;
        });
        if (text)
            damage.endOfTextLine = lineAt(fd, static_cast<std::uint64_t>(endOfTextOffset));
        else
            damage.bytesAfterEndOfText = 0;
    }
    return damage;
}

}  // namespace kelvane
