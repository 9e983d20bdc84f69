#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "PinoutText.h"
#include "Separator.h"
#include "bytes/ByteSearch.h"

namespace kelvane {

// One value of a row, with its blanks trimmed, and where it begins in the row.
struct Field {
    std::size_t start;
    std::string_view text;
};

// Walks the values of a row one at a time, holding none of them, so that a row
// of any length and any number of values costs no memory of its own. The views
// point into the row, or, for a quoted value whose quotes had to be undone,
// into unquoted, which the cursor takes over.
class FieldCursor {
public:
    FieldCursor(std::string_view line, Separator separator, std::string& unquoted)
        : line_(line)
        , separator_(separator)
        , separators_(line,
              SeparatorTest{ByteBlock::filled(separator == Separator::Tab ? '\t'
                      : separator == Separator::Comma                     ? ','
                                                                          : ' ')})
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
    static std::size_t quotedValue(
        std::string_view line, std::size_t start, std::size_t quote, std::string& unquoted, Field& field);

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

// The words of one text, as countWords and nthWord give them, looked at once:
// a text of up to 64 bytes from one mask of where its words start and end.
class TextWords {
public:
    static constexpr std::size_t kMaskedText = 4 * ByteBlock::kSize;

    explicit TextWords(std::string_view text)
        : text_(text)
    {
        if (text.size() > kMaskedText)
            return;
        std::uint64_t words = 0;
        for (std::size_t from = 0; from < text.size(); from += ByteBlock::kSize) {
            const std::size_t count = text.size() - from;
            const ByteBlock block = count >= ByteBlock::kSize ? ByteBlock::load(text.data() + from)
                                                              : ByteBlock::loadShort(text.data() + from, count);
            words |= std::uint64_t{~(block.equals(' ') | block.equals('\t')).bits() & 0xFFFF} << from;
        }
        if (text.size() < kMaskedText)
            words &= (std::uint64_t{1} << text.size()) - 1;
        firsts_ = words & ~(words << 1);
        lasts_ = words & ~(words >> 1);
    }

    std::size_t count() const
    {
        if (text_.size() > kMaskedText)
            return countWords(text_);
        // A few words: counted one by one, with no library call where the
        // processor has no instruction for it.
        std::size_t count = 0;
        for (std::uint64_t firsts = firsts_; firsts != 0; firsts &= firsts - 1)
            ++count;
        return count;
    }
    Field word(std::size_t index) const
    {
        if (text_.size() > kMaskedText)
            return nthWord(text_, index);
        std::uint64_t firsts = firsts_;
        std::uint64_t lasts = lasts_;
        for (std::size_t each = 0; each < index && firsts != 0; ++each) {
            firsts &= firsts - 1;
            lasts &= lasts - 1;
        }
        if (firsts == 0)
            return Field{text_.size(), text_.substr(text_.size())};
        const auto first = static_cast<std::size_t>(std::countr_zero(firsts));
        const auto last = static_cast<std::size_t>(std::countr_zero(lasts));
        return Field{first, text_.substr(first, last + 1 - first)};
    }

private:
    std::string_view text_;
    // Bit i where a word starts, and where one ends, at byte i.
    std::uint64_t firsts_ = 0;
    std::uint64_t lasts_ = 0;
};

}  // namespace kelvane
