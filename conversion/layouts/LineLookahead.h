#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/PaddedString.h"
#include "bytes/PaddedView.h"
#include "files/TextLineReader.h"

namespace kelvane {

// Lets the layout be recognised from the first lines of a file that is read only
// once: the lines looked at are held back, bounded by count and by size, and are
// then handed out again in order before reading goes on.
class LineLookahead {
public:
    static constexpr std::size_t kMaxLines = 200;
    static constexpr std::size_t kMaxChars = 64 * 1024;

    explicit LineLookahead(TextLineReader& reader);

    // Line index of the file (counted from 0), read ahead as needed, the first
    // without a UTF-8 byte-order mark; nothing when
    // the file ends or can't be read before it, or the held-back lines have
    // reached a bound. Only valid before the first call of next.
    std::optional<PaddedView> peek(std::size_t index);

    // The next line with the flag of TextLineReader::ReadLine (false with an
    // empty line at the end of the data), valid until the next call. A read
    // that failed while looking ahead raises its FileError here, once the lines
    // before it have been handed out.
    bool next(PaddedView& line) { return direct_ ? reader_.ReadLine(line) : nextAfterLookahead(line); }

    // True once every line has been handed out and the file has no more.
    bool atEnd() const noexcept;

    // The reader, while the lines come straight from it, for a loop that takes
    // them from its place (whose atEndOfData is then atEnd); nullptr while
    // lines looked at ahead are still to be handed out.
    TextLineReader* directReader() noexcept { return direct_ ? &reader_ : nullptr; }

private:
    bool readLine(PaddedString& copy);
    bool nextAfterLookahead(PaddedView& line);

    struct HeldLine {
        PaddedString text;
        bool flag;
    };

    TextLineReader& reader_;
    // True while nothing looked at ahead is left to hand out: lines come straight from the reader.
    bool direct_ = true;
    std::vector<HeldLine> held_;
    std::size_t heldChars_ = 0;
    std::size_t replayed_ = 0;
    bool ended_ = false;
    bool firstLineRead_ = false;
    std::exception_ptr failure_;
    HeldLine current_;
};

}  // namespace kelvane
