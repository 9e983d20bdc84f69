#include "TextLineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>

#include "FileError.h"
#include "FullPath.h"
#include "LockedFile.h"
#include "ReleaseFailureReporter.h"
#include "SystemReason.h"
#include "Utf16.h"
#include "bytes/ByteSearch.h"

namespace kelvane {
namespace {

std::int64_t modificationTime(const struct stat& status)
{
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

}  // namespace

TextLineReader::~TextLineReader()
{
    closeOnRelease(*this, __FILE__, __LINE__);
}

bool TextLineReader::Open(const std::u16string& path)
{
    Close();
    const auto resolved = resolveForOpen(path, refusal_);
    if (!resolved)
        return false;

    const int fd = openLockedRegularFile(resolved->native, O_RDONLY, refusal_);
    return fd >= 0 && startReading(fd, resolved->full);
}

bool TextLineReader::Open(const SubstituteText& text)
{
    Close();
    const int fd = ::dup(text.descriptor);
    if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        refusal_ = OpenRefusal(OpenRefusal::Kind::System, errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    if (!startReading(fd, text.fullPath))
        return false;
    identity_ = text.identity;
    return true;
}

// Takes the open descriptor, or closes it when it can't be looked at.
bool TextLineReader::startReading(int fd, const std::u16string& fullPath)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        refusal_ = OpenRefusal(OpenRefusal::Kind::System, errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    fullPath_ = fullPath;
    fill_ = pos_ = 0;
    rescanFromPos();
    endOfData_ = false;
    identity_ = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    sizeAtOpen_ = static_cast<std::uint64_t>(status.st_size);
    modifiedAtOpen_ = modificationTime(status);
    bytesRead_ = 0;
    capacityReached_ = 0;
    bytesMoved_ = 0;
    endedShort_ = false;
    nulMet_ = false;
    endOfTextOffset_ = -1;
    refusal_ = {};
    return true;
}

bool TextLineReader::changedSinceOpen() const noexcept
{
    if (!isOpen())
        return false;
    struct stat status {};
    if (endedShort_ || ::fstat(fd_, &status) != 0)
        return true;
    return static_cast<std::uint64_t>(status.st_size) != sizeAtOpen_ || modificationTime(status) != modifiedAtOpen_;
}

DataDamage TextLineReader::damage() const
{
    if (!isOpen() || (!nulMet_ && endOfTextOffset_ < 0))
        return {};
    return findDataDamage(fd_, nulMet_, endOfTextOffset_);
}

// Reads once into the room after the undelivered bytes, which move to the front
// of the buffer first; a buffer that they fill is doubled.
TextLineReader::Fill TextLineReader::fetch()
{
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, fill_ - pos_);
        bytesMoved_ += fill_ - pos_;
        fill_ -= pos_;
        pos_ = 0;
    }
    if (fill_ == capacity_) {
        const std::size_t wanted = capacity_ == 0 ? kBufferSize : 2 * capacity_;
        if (!buffer_.resize(wanted))
            throw std::bad_alloc();
        capacity_ = wanted;
        capacityReached_ = std::max(capacityReached_, wanted);
    }
    // No more per call than a normal buffer holds: a grown buffer is filled only
    // as far as the long line needs.
    const std::size_t room = std::min(capacity_ - fill_, kBufferSize);
    for (;;) {
        const ssize_t count = ::read(fd_, buffer_.data() + fill_, room);
        if (count > 0) {
            fill_ += static_cast<std::size_t>(count);
            bytesRead_ += static_cast<std::uint64_t>(count);
            return Fill::Data;
        }
        if (count == 0) {
            endOfData_ = true;
            endedShort_ = bytesRead_ < sizeAtOpen_;
            return Fill::End;
        }
        if (errno != EINTR) {
            readError_ = errno;
            return Fill::Failed;
        }
    }
}

// A buffer grown for a long line goes back to its normal size once the line is
// no longer needed, so that the memory it took is free for what comes after.
// What is left to deliver always fits: no read asks for more than that size.
void TextLineReader::shrinkAfterLongLine() noexcept
{
    if (capacity_ <= kBufferSize)
        return;
    std::memmove(buffer_.data(), buffer_.data() + pos_, fill_ - pos_);
    bytesMoved_ += fill_ - pos_;
    fill_ -= pos_;
    pos_ = 0;
    rescanFromPos();
    if (buffer_.resize(kBufferSize))
        capacity_ = kBufferSize;
}

TextLineReader::Taken TextLineReader::takeLine(PaddedView& line)
{
    // Bytes move here, and lines end at what the window may not know of: its
    // scan starts again after the line taken, also when this fails.
    struct Rescan {
        TextLineReader& reader;
        ~Rescan() { reader.rescanFromPos(); }
    } rescan{*this};
    return takeLineFromFill(line);
}

// Offsets here count from pos_, the start of the line, since fetch moves the
// bytes. Within a line every byte is one character (the only CR LF that reads
// as LF ends it), so chunks of characters are chunks of bytes.
TextLineReader::Taken TextLineReader::takeLineFromFill(PaddedView& line)
{
    shrinkAfterLongLine();
    std::size_t scanned = 0;
    for (;;) {
        const PaddedView start = buffer_.view(pos_, fill_ - pos_);
        const std::size_t available = start.size();
        const std::size_t hit = findInBlocks(start, scanned, [](const ByteBlock& block) { return breaks(block); });
        if (hit < available && start[hit] == kLf) {
            line = start.part(0, hit > 0 && start[hit - 1] == kCr ? hit - 1 : hit);
            pos_ += hit + 1;
            return Taken::Line;
        }
        if (hit < available && start[hit] == kEndOfText) {
            // Nothing from here on is ever delivered.
            noteEndOfText(pos_ + hit);
            line = start.part(0, hit);
            endOfData_ = true;
            pos_ = fill_ = pos_ + hit;
            return hit > 0 ? Taken::Line : Taken::NoLine;
        }
        if (hit < available) {
            // A NUL ends the line's text; the rest of its chunk is passed over.
            nulMet_ = true;
            const std::size_t taken = endOfNulChunk(hit, (hit / kChunkSize + 1) * kChunkSize);
            line = buffer_.view(pos_, hit);
            pos_ += taken;
            return hit > 0 ? Taken::Line : Taken::NoLine;
        }

        scanned = available;
        if (!endOfData_) {
            const bool crPending = available > 0 && start[available - 1] == kCr;
            const Fill result = fetch();
            if (result != Fill::Failed)
                continue;
            // The characters taken so far end the line, unless the failed read
            // was to start a chunk: a CR waiting for its LF was taken already.
            line = buffer_.view(pos_, available);
            pos_ = fill_;
            return crPending || available % kChunkSize != 0 ? Taken::Line : Taken::Failed;
        }
        line = start;
        pos_ = fill_;
        return available > 0 ? Taken::Line : Taken::NoLine;
    }
}

// How many bytes of the line, from its start, the chunk that holds the NUL at
// offset nul takes: up to chunkEnd, an LF, the end of the data, or a failed read.
std::size_t TextLineReader::endOfNulChunk(std::size_t nul, std::size_t chunkEnd)
{
    std::size_t next = nul + 1;
    for (;;) {
        const char* start = buffer_.data() + pos_;
        const std::size_t available = fill_ - pos_;
        const std::size_t limit = std::min(available, chunkEnd);
        while (next < limit && start[next] != kLf && start[next] != kEndOfText)
            ++next;
        if (next < limit && start[next] == kLf)
            return next + 1;
        if (next < limit) {
            endOfData_ = true;
            noteEndOfText(pos_ + next);
            fill_ = pos_ + next;
            return next;
        }
        if (next == chunkEnd) {
            // A CR as the chunk's last character is an LF when an LF follows it.
            if (start[chunkEnd - 1] != kCr)
                return chunkEnd;
            if (chunkEnd < available)
                return start[chunkEnd] == kLf ? chunkEnd + 1 : chunkEnd;
        }
        if (endOfData_ || fetch() != Fill::Data)
            return fill_ - pos_;
    }
}

bool TextLineReader::readLineFromFill(PaddedView& line)
{
    const Taken taken = takeLine(line);
    if (taken == Taken::Failed)
        throw FileError(FileError::GenericFailure, fullPath_, systemReason(readError_));
    return taken == Taken::Line;
}

bool TextLineReader::ReadLine(std::u16string& line)
{
    PaddedView bytes;
    const Taken taken = takeLine(bytes);
    line.resize(bytes.size());
    widenLatin1(bytes, line.data());
    shrinkAfterLongLine();
    if (taken == Taken::Failed)
        throw FileError(FileError::GenericFailure, fullPath_, systemReason(readError_));
    return taken == Taken::Line;
}

void TextLineReader::Close()
{
    if (!isOpen())
        return;
    const int fd = fd_;
    fd_ = -1;
    fill_ = pos_ = 0;
    rescanFromPos();
    endOfData_ = false;
    buffer_.reset();
    capacity_ = 0;
    // Linux releases the descriptor even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR)
        throw FileError(FileError::DiskFull, fullPath_, systemReason(errno));
}

}  // namespace kelvane
