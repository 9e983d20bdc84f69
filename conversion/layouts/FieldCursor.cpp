#include "FieldCursor.h"

#include <utility>

#include "bytes/ByteBlock.h"
#include "bytes/ByteSearch.h"

namespace kelvane {

namespace {

// The value's text with its doubled quotes made single, then the text after its
// closing quote, appended to unquoted: never longer in all than the row, so
// that no value found before moves.
std::string_view undoQuotes(std::string_view line, std::size_t from, std::size_t end, std::size_t afterFrom,
    std::size_t afterEnd, std::string& unquoted)
{
    const std::size_t valueStart = unquoted.size();
    if (valueStart == 0 && unquoted.capacity() < line.size())
        unquoted.reserve(line.size());
    unquoted.resize(valueStart + (end - from) + (afterEnd - afterFrom));
    char* out = unquoted.data() + valueStart;
    for (std::size_t at = from; at < end; ++at) {
        *out++ = line[at];
        if (line[at] == '"')
            ++at;
    }
    for (std::size_t at = afterFrom; at < afterEnd; ++at)
        *out++ = line[at];
    const std::size_t valueEnd = static_cast<std::size_t>(out - unquoted.data());
    unquoted.resize(valueEnd);
    return std::string_view(unquoted.data() + valueStart, valueEnd - valueStart);
}

}  // namespace

std::size_t FieldCursor::quotedValue(
    std::string_view line, std::size_t start, std::size_t quote, std::string& unquoted, Field& field)
{
    // A doubled quote stands for one; the value ends at the quote that is not doubled.
    const std::size_t contentStart = quote + 1;
    std::size_t at = contentStart;
    std::size_t contentEnd = line.size();
    bool doubled = false;
    while (at < line.size()) {
        if (line[at] == '"') {
            if (at + 1 < line.size() && line[at + 1] == '"') {
                doubled = true;
                at += 2;
                continue;
            }
            contentEnd = at++;
            break;
        }
        ++at;
    }
    // Anything between the closing quote and the comma is kept, as a lenient reader would.
    const std::size_t comma = findByte(line, at, ',');
    const bool textAfter = !trimBlanks(line.substr(at, comma - at)).empty();
    const std::string_view value = !doubled && !textAfter
        // Blanks after the closing quote are trimmed away with the value's own.
        ? line.substr(contentStart, contentEnd - contentStart)
        : undoQuotes(line, contentStart, contentEnd, at, comma, unquoted);
    field = Field{start, trimBlanks(value)};
    return comma + 1;
}

std::size_t countFields(std::string_view line, Separator separator)
{
    std::string unquoted;
    FieldCursor cursor(line, separator, unquoted);
    std::size_t count = 0;
    for (Field field{}; cursor.next(field);)
        ++count;
    return count;
}

namespace {

unsigned blanks(const ByteBlock& block)
{
    return (block.equals(' ') | block.equals('\t')).bits();
}
unsigned nonBlanks(const ByteBlock& block)
{
    return ~blanks(block) & 0xFFFF;
}

// The word that starts at or after from: where it starts and ends.
std::pair<std::size_t, std::size_t> wordFrom(std::string_view text, std::size_t from)
{
    const std::size_t start = findInBlocks(text, from, nonBlanks);
    return {start, findInBlocks(text, start, blanks)};
}

}  // namespace

std::size_t countWords(std::string_view text)
{
    std::size_t count = 0;
    for (auto word = wordFrom(text, 0); word.first < text.size(); word = wordFrom(text, word.second))
        ++count;
    return count;
}

Field nthWord(std::string_view text, std::size_t index)
{
    auto word = wordFrom(text, 0);
    for (std::size_t each = 0; each < index && word.first < text.size(); ++each)
        word = wordFrom(text, word.second);
    if (word.first >= text.size())
        return Field{text.size(), text.substr(text.size())};
    return Field{word.first, text.substr(word.first, word.second - word.first)};
}

bool holdsWord(std::string_view text, std::string_view word)
{
    for (auto each = wordFrom(text, 0); each.first < text.size(); each = wordFrom(text, each.second)) {
        if (text.substr(each.first, each.second - each.first) == word)
            return true;
    }
    return false;
}

}  // namespace kelvane
