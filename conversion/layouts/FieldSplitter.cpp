#include "FieldSplitter.h"

#include "PinoutText.h"

namespace kelvane {
namespace {

Field trimmedField(std::u16string_view line, std::size_t start, std::size_t end)
{
    return Field{start, trimBlanks(line.substr(start, end - start))};
}

void splitTabs(std::u16string_view line, std::vector<Field>& fields)
{
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find(u'\t', start);
        const std::size_t end = tab == std::u16string_view::npos ? line.size() : tab;
        fields.push_back(trimmedField(line, start, end));
        if (tab == std::u16string_view::npos)
            return;
        start = tab + 1;
    }
}

void splitBlanks(std::u16string_view line, std::vector<Field>& fields)
{
    std::size_t pos = 0;
    for (;;) {
        const auto start = line.find_first_not_of(u' ', pos);
        if (start == std::u16string_view::npos)
            return;
        auto end = line.find(u"  ", start);
        if (end == std::u16string_view::npos)
            end = line.size();
        fields.push_back(trimmedField(line, start, end));
        pos = end;
    }
}

}  // namespace

void FieldSplitter::split(std::u16string_view line, Separator separator, std::vector<Field>& fields)
{
    fields.clear();
    switch (separator) {
    case Separator::Tab:
        splitTabs(line, fields);
        return;
    case Separator::Comma:
        splitCommas(line, fields);
        return;
    case Separator::Blanks:
        splitBlanks(line, fields);
        return;
    }
}

void FieldSplitter::splitCommas(std::u16string_view line, std::vector<Field>& fields)
{
    // Undone values are never longer than the line, so views into this buffer
    // stay valid while it fills.
    unquoted_.clear();
    unquoted_.reserve(line.size());
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = pos;
        const auto first = line.find_first_not_of(u' ', pos);
        if (first == std::u16string_view::npos || line[first] != u'"') {
            auto comma = line.find(u',', pos);
            if (comma == std::u16string_view::npos)
                comma = line.size();
            fields.push_back(trimmedField(line, start, comma));
            pos = comma + 1;
            continue;
        }
        const std::size_t from = unquoted_.size();
        std::size_t at = first + 1;
        while (at < line.size()) {
            if (line[at] == u'"') {
                if (at + 1 < line.size() && line[at + 1] == u'"') {
                    unquoted_ += u'"';
                    at += 2;
                    continue;
                }
                ++at;
                break;
            }
            unquoted_ += line[at++];
        }
        // Anything between the closing quote and the comma is kept, as a lenient reader would.
        auto comma = line.find(u',', at);
        if (comma == std::u16string_view::npos)
            comma = line.size();
        unquoted_.append(line.substr(at, comma - at));
        const std::u16string_view value(unquoted_.data() + from, unquoted_.size() - from);
        fields.push_back(Field{start, trimBlanks(value)});
        pos = comma + 1;
    }
}

void splitWords(std::u16string_view text, std::vector<Field>& words)
{
    words.clear();
    std::size_t pos = 0;
    for (;;) {
        const auto start = text.find_first_not_of(u" \t", pos);
        if (start == std::u16string_view::npos)
            return;
        auto end = text.find_first_of(u" \t", start);
        if (end == std::u16string_view::npos)
            end = text.size();
        words.push_back(Field{start, text.substr(start, end - start)});
        pos = end;
    }
}

}  // namespace kelvane
