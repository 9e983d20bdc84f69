#pragma once

#include <string_view>

namespace kelvane::sheets {

// A file in memory that holds text, for the reader that reads by descriptor.
class MemoryText {
public:
    // Raises std::system_error when the system gives no such file.
    explicit MemoryText(std::string_view text);
    ~MemoryText();
    MemoryText(const MemoryText&) = delete;
    MemoryText& operator=(const MemoryText&) = delete;

    int descriptor() const noexcept { return fd_; }

private:
    int fd_ = -1;
};

}  // namespace kelvane::sheets
