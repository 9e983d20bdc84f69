#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "DataDamage.h"
#include "FileIdentity.h"
#include "OpenRefusal.h"
#include "SubstituteText.h"
#include "bytes/ByteBlock.h"
#include "bytes/PaddedBuffer.h"
#include "bytes/PaddedView.h"

namespace kelvane {

// Reads a single-byte text file line by line: each byte is the character with the
// same code, CR LF reads as LF, and the byte 0x1A ends the data.
class TextLineReader {
public:
    // The most one read call asks for; a line longer than that grows the buffer.
    static constexpr std::size_t kBufferSize = 512 * 1024;
    static constexpr std::size_t kChunkSize = 128;

    TextLineReader() = default;
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // False, with nothing raised, when the path is unusable, the file is missing,
    // not a regular file, unreadable, or locked by another opener; refusal() says which.
    bool Open(const std::u16string& path);
    // Reads the substitute's text from its start instead, as the file it stands for.
    bool Open(const SubstituteText& text);
    // Replaces line with the next line, without its LF. True when the line read
    // was non-empty before its LF was removed; false with an empty line at end of
    // data. Raises FileError (generic failure) when the file can't be read.
    bool ReadLine(std::u16string& line);
    // The same, with the line as bytes (each the code of its character) held in
    // the reader: valid until the next ReadLine, releaseLongLine or Close.
    bool ReadLine(PaddedView& line)
    {
        Place place = takePlace();
        if (place.next(line)) {
            returnPlace(place);
            return true;
        }
        return readLineFromFill(line);
    }

    // Where reading stands in the buffer, copied out for a loop that takes many
    // lines in a row: held in the loop's own variables, it isn't read back from
    // the reader after every byte the loop stores elsewhere. Give it back with
    // returnPlace before the reader is used in any other way.
    class Place {
    public:
        // Stands for no place until one taken is assigned to it.
        Place() = default;

        // The next line, as ReadLine gives it, where it lies whole in the buffer
        // and is ended by an LF before any NUL or 0x1A; false, with nothing
        // taken, where ReadLine would have to do more.
        [[gnu::always_inline]] bool next(PaddedView& line)
        {
            // Found in a mask of where the line breaks are, a window at a time.
            for (;;) {
                if (breaks_ != 0) {
                    const std::size_t hit = scanEnd_ - kWindow + static_cast<std::size_t>(std::countr_zero(breaks_));
                    if (bytes_[hit] != kLf) [[unlikely]]
                        return false;
                    const std::size_t length = hit - pos_;
                    line = bytes_.part(pos_, length > 0 && bytes_[hit - 1] == kCr ? length - 1 : length);
                    pos_ = hit + 1;
                    breaks_ &= breaks_ - 1;
                    return true;
                }
                if (scanLimit_ - scanEnd_ < kWindow) [[unlikely]]
                    return false;
                breaks_ = windowBreaks(bytes_.data() + scanEnd_);
                scanEnd_ += kWindow;
            }
        }
        // True once no byte is left to deliver, as TextLineReader::atEndOfData.
        bool atEndOfData() const noexcept { return endOfData_ && pos_ == fill_; }

    private:
        friend class TextLineReader;
        explicit Place(const TextLineReader& reader) noexcept
            : bytes_(reader.buffer_.view(0, reader.fill_))
            , pos_(reader.pos_)
            , fill_(reader.fill_)
            , breaks_(reader.breaks_)
            , scanEnd_(reader.scanEnd_)
            , scanLimit_(reader.capacity_ == kBufferSize ? reader.fill_ : reader.scanEnd_)
            , endOfData_(reader.endOfData_)
        {
        }
        PaddedView bytes_;
        std::size_t pos_ = 0;
        std::size_t fill_ = 0;
        std::uint64_t breaks_ = 0;
        std::size_t scanEnd_ = 0;
        // Windows are scanned up to here: the end of what was read, or, in a
        // buffer grown for a long line, no further, so that the next ReadLine
        // shrinks the buffer.
        std::size_t scanLimit_ = 0;
        bool endOfData_ = false;
    };
    Place takePlace() const noexcept { return Place(*this); }
    void returnPlace(const Place& place) noexcept
    {
        pos_ = place.pos_;
        breaks_ = place.breaks_;
        scanEnd_ = place.scanEnd_;
    }
    // A buffer grown for a long line goes back to its normal size now rather than
    // at the next ReadLine, for a caller that keeps a copy of the line.
    void releaseLongLine() noexcept { shrinkAfterLongLine(); }
    // Raises FileError (disk full) when releasing the file fails; closed either way.
    void Close();

    bool isOpen() const noexcept { return fd_ >= 0; }
    // True once no byte is left to deliver; a false ReadLine alone doesn't say so,
    // since a line that begins with U+0000 reads as false too.
    bool atEndOfData() const noexcept { return endOfData_ && pos_ == fill_; }
    const std::u16string& fullPath() const noexcept { return fullPath_; }
    // Why the last Open failed; None after one that succeeded.
    const OpenRefusal& refusal() const noexcept { return refusal_; }

    // The open file's identity, for outputs that must not be it.
    const FileIdentity& identity() const noexcept { return identity_; }
    // True when the file is no longer what was opened: its size or modification
    // time moved, or it ended before the size it had. A copy still being written
    // or a shrinking file would otherwise give a torn last row.
    bool changedSinceOpen() const noexcept;
    // The most room the buffer took since the file was opened, and the bytes
    // moved within it: what a long line cost, for the tests of its bound.
    std::size_t capacityReached() const noexcept { return capacityReached_; }
    std::uint64_t bytesMoved() const noexcept { return bytesMoved_; }
    // What the byte rules passed over in the data read so far (a NUL, text after
    // 0x1A), with the lines where it stands; looked up in the file only when there is any.
    DataDamage damage() const;

private:
    enum class Taken { Line, NoLine, Failed };
    enum class Fill { Data, End, Failed };

    static constexpr char kLf = 0x0A;
    static constexpr char kCr = 0x0D;
    static constexpr char kEndOfText = 0x1A;

    static constexpr std::size_t kWindow = 64;

    // The bytes that end a line, its text or the data (LF, NUL, 0x1A). A CR
    // matters only next to an LF or at the end of what was read, which the
    // caller sees without a scan.
    static unsigned breaks(const ByteBlock& block)
    {
        return (block.equals(kLf) | block.equals(kEndOfText) | block.equals('\0')).bits();
    }
    // Bit i set where byte i of the window at bytes is a break.
    static std::uint64_t windowBreaks(const char* bytes)
    {
        std::uint64_t mask = 0;
        for (std::size_t block = 0; block < kWindow / ByteBlock::kSize; ++block)
            mask |= std::uint64_t{breaks(ByteBlock::load(bytes + block * ByteBlock::kSize))}
                << (block * ByteBlock::kSize);
        return mask;
    }

    bool readLineFromFill(PaddedView& line);
    Taken takeLine(PaddedView& line);
    Taken takeLineFromFill(PaddedView& line);
    void rescanFromPos() noexcept
    {
        scanEnd_ = pos_;
        breaks_ = 0;
    }
    std::size_t endOfNulChunk(std::size_t nul, std::size_t chunkEnd);
    Fill fetch();
    void noteEndOfText(std::size_t bufferIndex) noexcept
    {
        endOfTextOffset_ = static_cast<std::int64_t>(bytesRead_ - fill_ + bufferIndex);
    }
    void shrinkAfterLongLine() noexcept;
    bool startReading(int fd, const std::u16string& fullPath);

    int fd_ = -1;
    std::u16string fullPath_;
    // Bytes [pos_, fill_) are read and not yet delivered; the line being taken
    // always starts at pos_, so a long line lies whole in the buffer.
    PaddedBuffer buffer_;
    std::size_t capacity_ = 0;
    std::size_t fill_ = 0;
    std::size_t pos_ = 0;
    // The breaks among the kWindow bytes that end at scanEnd_, bit i for byte
    // scanEnd_ - kWindow + i; those of lines taken are cleared. Nothing before
    // pos_ is in it, and no break lies between pos_ and its lowest bit.
    std::uint64_t breaks_ = 0;
    std::size_t scanEnd_ = 0;
    bool endOfData_ = false;
    int readError_ = 0;
    OpenRefusal refusal_;
    FileIdentity identity_;
    std::uint64_t sizeAtOpen_ = 0;
    std::int64_t modifiedAtOpen_ = 0;
    std::uint64_t bytesRead_ = 0;
    std::size_t capacityReached_ = 0;
    std::uint64_t bytesMoved_ = 0;
    bool endedShort_ = false;
    bool nulMet_ = false;
    // Where in the file the 0x1A that ended the data stands; -1 for none met.
    std::int64_t endOfTextOffset_ = -1;
};

}  // namespace kelvane
