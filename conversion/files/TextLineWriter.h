#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "EarlyWriteback.h"
#include "FileIdentity.h"
#include "OpenRefusal.h"

namespace kelvane {

class BackgroundWrite;
struct ReplacementFile;

// Writes text as single bytes (U+0000..U+00FF), adding and translating nothing.
// The text goes to a new file beside the target, which takes the target's place
// only when Close has stored all of it: until then, and when anything fails, the
// target stays as it was.
class TextLineWriter {
public:
    static constexpr std::size_t kBufferSize = 1024 * 1024;

    TextLineWriter();
    ~TextLineWriter();
    TextLineWriter(const TextLineWriter&) = delete;
    TextLineWriter& operator=(const TextLineWriter&) = delete;

    // Starts the file that is to replace the target, or to be it where there is
    // none. False, with nothing raised, when the path is unusable, the target is
    // not a regular file, can't be written, is locked by another opener, is the
    // file given as input (another name of it), or its folder takes no new file;
    // refusal() says why. A symbolic link at the path is refused, never followed.
    bool Create(const std::u16string& path, std::optional<FileIdentity> input = std::nullopt);
    // Stores the text up to its first U+0000. Raises FileError (disk full) when a
    // character above U+00FF is met or the buffer can't be written out.
    void Write(std::u16string_view text);
    // The same for text given as bytes, each the code of its character.
    void Write(std::string_view bytes);
    // Room for size bytes at the end of the write buffer, written out first as far
    // as needed, for text built in place and then stored by commit; nullptr when
    // size is more than the buffer holds (store such text with Write). Raises
    // FileError (disk full) when the buffer can't be written out.
    char* reserve(std::size_t size)
    {
        if (capacity_ - fill_ >= size)
            return buffer_.get() + fill_;
        return reserveAfterWriteOut(size);
    }
    // Stores the first size bytes of the room reserve gave, as they stand.
    void commit(std::size_t size) noexcept { fill_ += size; }
    // How many bytes the room at the pointer reserve gave last holds, before the
    // buffer is full.
    std::size_t room() const noexcept { return capacity_ - fill_; }
    // From now until Close, a full buffer is written out on a thread of its own
    // while the next one fills, for a large file. The bytes that reach the file
    // are the same, but a write-out that fails raises FileError only at the next
    // one or at Close, and a Close that finds it raises it with the writer still
    // open, as a failure while writing leaves it: a later Close tries those bytes
    // again.
    void writeOutInBackground() noexcept { inBackground_ = true; }
    // Writes out the buffer, has the system store the file, and puts it in the
    // target's place with the target's permissions; raises FileError (disk full)
    // when any of that fails, after the writer is closed and the new file removed.
    void Close();
    // Closes without storing anything: the new file is removed, the target is left
    // as it was. What a writer released while open does.
    void Discard() noexcept;

    bool isOpen() const noexcept { return fd_ >= 0; }
    const std::u16string& fullPath() const noexcept { return fullPath_; }
    // Why the last Create failed; None after one that succeeded.
    const OpenRefusal& refusal() const noexcept { return refusal_; }

private:
    bool flush();
    void makeRoom();
    char* reserveAfterWriteOut(std::size_t size);
    void handOff();
    void startBackground() noexcept;
    bool settleBackground();
    void stopBackground() noexcept;
    [[noreturn]] void raiseDiskFull() const;

    int fd_ = -1;
    std::unique_ptr<ReplacementFile> replacement_;
    std::string targetNative_;
    std::u16string fullPath_;
    std::unique_ptr<char[]> buffer_;
    // Once the buffer has been full, each full buffer is written out by background_
    // from spare_ while the next one fills.
    std::unique_ptr<char[]> spare_;
    std::unique_ptr<BackgroundWrite> background_;
    // Counts the write-outs, by background_ while it has one under way.
    EarlyWriteback writeback_;
    bool inBackground_ = false;
    std::size_t capacity_ = 0;
    std::size_t fill_ = 0;
    int writeError_ = 0;
    OpenRefusal refusal_;
};

}  // namespace kelvane
