#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kelvane {

// Raised when reading, writing or closing a line text file fails.
class FileError : public std::runtime_error {
public:
    enum Cause : std::int32_t {
        GenericFailure = 1,
        DiskFull = 13,
    };

    // reason: the system's own account of the failure, when it gave one.
    FileError(Cause cause, std::u16string fullPath, std::u16string reason = {});

    Cause cause() const noexcept { return cause_; }
    const std::u16string& fullPath() const noexcept { return fullPath_; }
    // The user-facing text, naming the file; what() holds the same text in UTF-8.
    const std::u16string& message() const noexcept { return message_; }
    // Empty when the system said nothing more than the message does.
    const std::u16string& reason() const noexcept { return reason_; }

private:
    Cause cause_;
    std::u16string fullPath_;
    std::u16string message_;
    std::u16string reason_;
};

}  // namespace kelvane
