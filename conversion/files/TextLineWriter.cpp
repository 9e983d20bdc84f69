#include "TextLineWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "BackgroundWrite.h"
#include "FileError.h"
#include "FullPath.h"
#include "LockedFile.h"
#include "ReleaseFailureReporter.h"
#include "SystemReason.h"
#include "bytes/Narrowing.h"

namespace kelvane {
TextLineWriter::~TextLineWriter()
{
    settleBackground();  // a failed write-out leaves its bytes to the closing one
    closeOnRelease(*this, __FILE__, __LINE__);
}

TextLineWriter::TextLineWriter() = default;

bool TextLineWriter::Create(const std::u16string& path)
{
    Close();
    const auto resolved = resolveForOpen(path, refusal_);
    if (!resolved)
        return false;

    // Opened without O_TRUNC: the file is emptied only once it is known to be a
    // regular, writable file that nobody else holds, so a refused file keeps its bytes.
    // Never through a link: whoever can write the folder could aim it at any file.
    const int fd = openLockedRegularFile(resolved->native, O_WRONLY | O_CREAT | O_NOFOLLOW, refusal_);
    if (fd < 0)
        return false;
    // Only a file with content is truncated: ext4, for one, writes a truncated
    // file out in full when it is closed, which costs a new file a disk flush.
    struct stat status {};
    if ((::fstat(fd, &status) != 0 || status.st_size > 0) && ::ftruncate(fd, 0) != 0) {
        refusal_ = OpenRefusal(OpenRefusal::Kind::System, errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    fullPath_ = resolved->full;
    fill_ = 0;
    return true;
}

void TextLineWriter::Write(std::u16string_view text)
{
    const char16_t* next = text.data();
    const char16_t* const end = next + text.size();
    while (next != end) {
        if (*next == u'\0')
            return;
        if (*next > 0xFF)
            throw FileError(FileError::DiskFull, fullPath_);
        if (fill_ == capacity_)
            makeRoom();
        const auto room = std::min(capacity_ - fill_, static_cast<std::size_t>(end - next));
        const std::size_t stored = narrowToBytes(next, room, buffer_.get() + fill_);
        fill_ += stored;
        next += stored;
    }
}

void TextLineWriter::Write(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (const void* nul = std::memchr(bytes.data(), 0, bytes.size()))
        bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
    while (!bytes.empty()) {
        if (fill_ == capacity_)
            makeRoom();
        const auto count = std::min(capacity_ - fill_, bytes.size());
        std::memcpy(buffer_.get() + fill_, bytes.data(), count);
        fill_ += count;
        bytes.remove_prefix(count);
    }
}

char* TextLineWriter::reserveAfterWriteOut(std::size_t size)
{
    if (size > kBufferSize)
        return nullptr;
    makeRoom();
    return buffer_.get() + fill_;
}

// The buffer is set up when the first byte is to go in; after that, room is made
// by writing it out.
void TextLineWriter::makeRoom()
{
    if (!buffer_) {
        buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
        capacity_ = kBufferSize;
        return;
    }
    handOff();
}

// In the background, the buffer goes to the write-out under way once that is done,
// and the spare one, written out by then, takes its place.
void TextLineWriter::handOff()
{
    if (inBackground_ && !background_)
        startBackground();
    if (!background_) {
        if (!flush())
            raiseDiskFull();
        return;
    }
    if (!settleBackground())
        raiseDiskFull();
    background_->start(buffer_.get(), fill_);
    std::swap(buffer_, spare_);
    fill_ = 0;
}

void TextLineWriter::stopBackground() noexcept
{
    background_.reset();
    spare_.reset();
    inBackground_ = false;
}

void TextLineWriter::raiseDiskFull() const
{
    throw FileError(FileError::DiskFull, fullPath_, systemReason(writeError_));
}

// Where no thread can be had, or only one processor would run both, every
// write-out is made here.
void TextLineWriter::startBackground() noexcept
{
    if (!BackgroundWrite::canOverlap()) {
        inBackground_ = false;
        return;
    }
    try {
        spare_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
        background_ = std::make_unique<BackgroundWrite>(fd_);
    } catch (const std::exception&) {
        stopBackground();
    }
}

// Waits for the background write-out. When it failed, the writer goes on without
// one, and the bytes the file refused take the place of the buffer's, which
// follow them and could not have been written before them: the writer stands as
// if that write-out had been its own.
bool TextLineWriter::settleBackground()
{
    if (!background_)
        return true;
    const BackgroundWrite::Outcome outcome = background_->wait();
    if (outcome.written == outcome.size)
        return true;
    const std::size_t refused = outcome.size - outcome.written;
    std::memcpy(buffer_.get(), spare_.get() + outcome.written, refused);
    fill_ = refused;
    writeError_ = outcome.error;
    stopBackground();
    return false;
}

// Bytes the file took are gone from the buffer; what it refused stays for a later try.
bool TextLineWriter::flush()
{
    // A write that takes nothing without an error gives no reason.
    const std::size_t written = writeOut(fd_, buffer_.get(), fill_, writeError_);
    if (written < fill_) {
        std::memmove(buffer_.get(), buffer_.get() + written, fill_ - written);
        fill_ -= written;
        return false;
    }
    fill_ = 0;
    return true;
}

void TextLineWriter::Close()
{
    if (!isOpen())
        return;
    if (!settleBackground())
        raiseDiskFull();
    stopBackground();
    bool ok = flush();
    const int fd = fd_;
    fd_ = -1;
    fill_ = 0;
    buffer_.reset();
    capacity_ = 0;
    if (::close(fd) != 0 && errno != EINTR && ok) {
        ok = false;
        writeError_ = errno;
    }
    if (!ok)
        raiseDiskFull();
}

}  // namespace kelvane
