/*
 * Wraps an anonymous memory file made by memfd_create, owned by one object and closed in its
 * destructor. append writes at the file's current offset, retrying interrupted and short writes
 * until all the text is written.
 */
#include "MemoryText.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kelvane::sheets {

MemoryText::MemoryText()
{
    // MFD_CLOEXEC keeps the descriptor from programs started with exec.
    fd_ = ::memfd_create("kelvane-sheet", MFD_CLOEXEC);
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "memory file");
}

MemoryText::MemoryText(std::string_view text)
    : MemoryText()
{
    append(text);
}

void MemoryText::append(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw std::system_error(errno, std::generic_category(), "memory file");
        // A short write leaves the rest for the next pass of the loop.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

MemoryText::~MemoryText()
{
    ::close(fd_);
}

}  // namespace kelvane::sheets
