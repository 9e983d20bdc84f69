#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "OpenRefusal.h"

namespace kelvane {

// Reads a single-byte text file line by line: each byte is the character with the
// same code, CR LF reads as LF, and the byte 0x1A ends the data.
class TextLineReader {
public:
    // The most one read call asks for; a line longer than that grows the buffer.
    static constexpr std::size_t kBufferSize = 128 * 1024;
    static constexpr std::size_t kChunkSize = 128;

    TextLineReader() = default;
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // False, with nothing raised, when the path is unusable, the file is missing,
    // not a regular file, unreadable, or locked by another opener; refusal() says which.
    bool Open(const std::u16string& path);
    // Replaces line with the next line, without its LF. True when the line read
    // was non-empty before its LF was removed; false with an empty line at end of
    // data. Raises FileError (generic failure) when the file can't be read.
    bool ReadLine(std::u16string& line);
    // The same, with the line as bytes (each the code of its character) held in
    // the reader: valid until the next ReadLine or Close.
    bool ReadLine(std::string_view& line);
    // Raises FileError (disk full) when releasing the file fails; closed either way.
    void Close();

    bool isOpen() const noexcept { return fd_ >= 0; }
    // True once no byte is left to deliver; a false ReadLine alone doesn't say so,
    // since a line that begins with U+0000 reads as false too.
    bool atEndOfData() const noexcept { return endOfData_ && pos_ == fill_; }
    const std::u16string& fullPath() const noexcept { return fullPath_; }
    // Why the last Open failed; None after one that succeeded.
    const OpenRefusal& refusal() const noexcept { return refusal_; }

private:
    enum class Taken { Line, NoLine, Failed };
    enum class Fill { Data, End, Failed };
    struct FreeBytes {
        void operator()(char* bytes) const noexcept { std::free(bytes); }
    };

    Taken takeLine(std::string_view& line);
    std::size_t endOfNulChunk(std::size_t nul, std::size_t chunkEnd);
    Fill fetch();
    void shrinkAfterLongLine() noexcept;

    int fd_ = -1;
    std::u16string fullPath_;
    // Bytes [pos_, fill_) are read and not yet delivered; the line being taken
    // always starts at pos_, so a long line lies whole in the buffer.
    std::unique_ptr<char, FreeBytes> buffer_;
    std::size_t capacity_ = 0;
    std::size_t fill_ = 0;
    std::size_t pos_ = 0;
    bool endOfData_ = false;
    int readError_ = 0;
    OpenRefusal refusal_;
};

}  // namespace kelvane
