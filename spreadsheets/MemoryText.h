#pragma once

#include <string_view>

namespace kelvane::sheets {

// A file in memory that holds text, for the reader that reads by descriptor.
class MemoryText {
public:
    // Empty, for text to be appended a piece at a time. Raises std::system_error
    // when the system gives no such file.
    MemoryText();
    explicit MemoryText(std::string_view text);
    ~MemoryText();
    MemoryText(const MemoryText&) = delete;
    MemoryText& operator=(const MemoryText&) = delete;

    // Raises std::system_error when the system takes no more.
    void append(std::string_view text);
    int descriptor() const noexcept { return fd_; }

private:
    int fd_ = -1;
};

}  // namespace kelvane::sheets
