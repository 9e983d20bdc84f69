#include "NoteMarks.h"

#include "layouts/PinoutText.h"

namespace kelvane {
namespace {

// "2", "2, 3", "Note 3", "Notes 1, 4": what a note mark holds between its parentheses.
bool isNoteReference(std::string_view inside)
{
    inside = trimBlanks(inside);
    for (const std::string_view word : {"Notes", "notes", "Note", "note"}) {
        if (inside.starts_with(word)) {
            inside = trimBlanks(inside.substr(word.size()));
            break;
        }
    }
    bool digit = false;
    for (const char c : inside) {
        if (isDigit(c))
            digit = true;
        else if (c != ',' && c != ' ')
            return false;
    }
    return digit;
}

// The text without one mark at its end; as it stands when it ends in none.
std::string_view withoutLastMark(std::string_view text)
{
    if (text.ends_with('*'))
        return text.substr(0, text.size() - 1);
    // UTF-8 superscripts one, two and three, then cp1252's single bytes for
    // them, which end other UTF-8 characters too ("ó").
    for (const std::string_view superscript : {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"}) {
        if (text.ends_with(superscript))
            return text.substr(0, text.size() - superscript.size());
    }
    const char last = text.back();
    if ((last == '\xB9' || last == '\xB2' || last == '\xB3') && text.size() > 1
        && static_cast<unsigned char>(text[text.size() - 2]) < 0x80)
        return text.substr(0, text.size() - 1);
    if (text.ends_with(')')) {
        const auto open = text.rfind('(');
        if (open != std::string_view::npos && isNoteReference(text.substr(open + 1, text.size() - open - 2)))
            return text.substr(0, open);
    }
    return text;
}

}  // namespace

std::string_view withoutNoteMarks(std::string_view text)
{
    text = trimBlanks(text);
    while (mayEndInNoteMark(text)) {
        const std::string_view shorter = trimBlanks(withoutLastMark(text));
        if (shorter.size() == text.size() || shorter.empty())
            break;
        text = shorter;
    }
    return text;
}

}  // namespace kelvane
