#pragma once

#include <string_view>

#include "LineLookahead.h"
#include "bytes/PaddedView.h"
#include "files/TextLineReader.h"

namespace kelvane {

// The lines of a LineLookahead as a loop over many of them takes them: while
// they come straight from the reader, from its place, held here, and else from
// the lookahead. Kept as a variable of the loop, the place stays out of memory
// that a byte the loop stores elsewhere might change, for all the compiler
// knows. Give it back before the lines are used in any other way.
class PlacedLines {
public:
    explicit PlacedLines(LineLookahead& lines) noexcept
        : lines_(lines)
    {
    }
    PlacedLines(const PlacedLines&) = delete;
    PlacedLines& operator=(const PlacedLines&) = delete;

    // The next line, as LineLookahead::next gives it. Inlined into the row
    // loops, where a call would put the place back in memory on every line.
    [[gnu::always_inline]] bool next(PaddedView& line)
    {
        if (!placeOf_) [[unlikely]] {
            placeOf_ = lines_.directReader();
            if (placeOf_)
                place_ = placeOf_->takePlace();
        }
        if (placeOf_) [[likely]] {
            if (place_.next(line)) [[likely]]
                return true;
            giveBack();
        }
        return lines_.next(line);
    }
    // LineLookahead::atEnd, after the lines taken so far.
    bool atEnd() const noexcept { return placeOf_ ? place_.atEndOfData() : lines_.atEnd(); }
    void giveBack() noexcept
    {
        if (placeOf_)
            placeOf_->returnPlace(place_);
        placeOf_ = nullptr;
    }

private:
    LineLookahead& lines_;
    // The reader whose place is held here, if one is.
    TextLineReader* placeOf_ = nullptr;
    TextLineReader::Place place_;
};

}  // namespace kelvane
