#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "PinoutText.h"
#include "bytes/ByteSearch.h"

namespace kelvane {

// How the values of a titled row are set apart.
enum class Separator {
    Tab,     // tab characters; a tab field may hold several blank-separated values
    Comma,   // commas; a value that holds a comma comes in double quotes
    Blanks,  // runs of two or more blanks; values are left-aligned under their titles
};

// One value of a row, with its blanks trimmed, and where it begins in the row.
struct Field {
    std::size_t start;
    std::string_view text;
};

// Walks the values of a row one at a time, holding none of them, so that a row
// of any length and any number of values costs no memory of its own. The views
// point into the row, or, for a quoted value whose quotes had to be undone,
// into unquoted, which the cursor takes over; there each value is followed by
// kReadPadding bytes that may be read, as the row is.
class FieldCursor {
public:
    FieldCursor(std::string_view line, Separator separator, std::string& unquoted)
        : line_(line)
        , separator_(separator)
        , separators_(line,
              SeparatorTest{ByteBlock::filled(separator == Separator::Tab ? '\t' : separator == Separator::Comma ? ',' : ' ')})
        , unquoted_(unquoted)
    {
        unquoted_.clear();
    }

    // The next value; false when the row has no more.
    bool next(Field& field)
    {
        switch (separator_) {
        case Separator::Tab:
            return nextTab(field);
        case Separator::Comma:
            return nextComma(field);
        case Separator::Blanks:
            return nextBlanks(field);
        }
        return false;
    }

private:
    struct SeparatorTest {
        ByteBlock separators;
        unsigned operator()(const ByteBlock& block) const { return block.equals(separators).bits(); }
    };

    Field trimmedField(std::size_t start, std::size_t end) const
    {
        return Field{start, trimBlanks(std::string_view(line_.data() + start, end - start))};
    }

    // Every tab ends a value: a row always has one more value than tabs.
    bool nextTab(Field& field)
    {
        if (done_)
            return false;
        const std::size_t end = separators_.next(pos_);
        field = trimmedField(pos_, end);
        done_ = end == line_.size();
        pos_ = end + 1;
        return true;
    }

    bool nextComma(Field& field)
    {
        if (pos_ >= line_.size())
            return false;
        std::size_t first = pos_;
        while (first < line_.size() && line_[first] == ' ')
            ++first;
        if (first < line_.size() && line_[first] == '"') {
            pos_ = quotedValue(line_, pos_, first, unquoted_, field);
            return true;
        }
        const std::size_t comma = separators_.next(pos_);
        field = trimmedField(pos_, comma);
        pos_ = comma + 1;
        return true;
    }

    bool nextBlanks(Field& field)
    {
        pos_ = findByteOtherThan(line_, pos_, ' ');
        if (pos_ >= line_.size())
            return false;
        const std::size_t start = pos_;
        // The value ends at two blanks in a row.
        std::size_t end = start;
        for (;;) {
            end = separators_.next(end);
            if (end + 1 >= line_.size()) {
                end = line_.size();
                break;
            }
            if (line_[end + 1] == ' ')
                break;
            end += 2;
        }
        field = trimmedField(start, end);
        pos_ = end;
        return true;
    }

    // The value that starts at start with the quote at quote; returns where the next begins.
    static std::size_t quotedValue(std::string_view line, std::size_t start, std::size_t quote, std::string& unquoted,
        Field& field);

    std::string_view line_;
    Separator separator_;
    BytePositions<SeparatorTest> separators_;
    std::size_t pos_ = 0;
    bool done_ = false;
    std::string& unquoted_;
};

// How many values the row has.
std::size_t countFields(std::string_view line, Separator separator);

// The words of a tab field that holds several values: the runs of its text
// without blanks or tabs.
std::size_t countWords(std::string_view text);
// The word with this index (from 0), and where it begins in text; an empty word
// when text has fewer.
Field nthWord(std::string_view text, std::size_t index);
bool holdsWord(std::string_view text, std::string_view word);

}  // namespace kelvane
