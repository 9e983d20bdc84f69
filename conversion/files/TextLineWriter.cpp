#include "TextLineWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "BackgroundWrite.h"
#include "FileError.h"
#include "FullPath.h"
#include "ReplacementFile.h"
#include "SystemReason.h"
#include "bytes/Narrowing.h"

namespace kelvane {
// Released while open, the writer was left by a failure: what it wrote is not whole.
TextLineWriter::~TextLineWriter()
{
    Discard();
}

TextLineWriter::TextLineWriter() = default;

bool TextLineWriter::Create(const std::u16string& path, std::optional<FileIdentity> input)
{
    Close();
    const auto resolved = resolveForOpen(path, refusal_);
    if (!resolved)
        return false;
    auto started = startReplacement(resolved->native, input, refusal_);
    if (!started)
        return false;
    replacement_ = std::make_unique<ReplacementFile>(std::move(*started));
    fd_ = replacement_->fd;
    targetNative_ = resolved->native;
    fullPath_ = resolved->full;
    fill_ = 0;
    writeError_ = 0;
    writeback_ = EarlyWriteback(fd_);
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
        const std::size_t size = fill_;
        if (!flush() || !writeback_.written(size, writeError_))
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
        background_ = std::make_unique<BackgroundWrite>(fd_, &writeback_);
    } catch (const std::exception&) {
        stopBackground();
    }
}

// Waits for the background write-out. When it failed, the writer goes on without
// one, and the bytes the file refused (none where it took them all but can't
// store them) take the place of the buffer's, which follow them and could not
// have been written before them: the writer stands as if that write-out had been
// its own.
bool TextLineWriter::settleBackground()
{
    if (!background_)
        return true;
    const BackgroundWrite::Outcome outcome = background_->wait();
    if (outcome.written == outcome.size && outcome.error == 0)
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
    bool ok = settleBackground();
    stopBackground();
    ok = ok && flush();
    fd_ = -1;
    fill_ = 0;
    buffer_.reset();
    capacity_ = 0;
    if (ok)
        ok = finishReplacement(*replacement_, targetNative_, writeError_);
    else
        abandonReplacement(*replacement_);
    replacement_.reset();
    if (!ok)
        raiseDiskFull();
}

void TextLineWriter::Discard() noexcept
{
    if (!isOpen())
        return;
    stopBackground();
    fd_ = -1;
    fill_ = 0;
    buffer_.reset();
    capacity_ = 0;
    abandonReplacement(*replacement_);
    replacement_.reset();
}

}  // namespace kelvane
