#pragma once

#include <string_view>

namespace kelvane {

// The vendors mark a title, a package's name or a ball's number with a note of
// their document: "PinName/Function (2)", "Bank Number (Note 3)", "G31*",
// "C17 (5)", "QN88¹". The mark is never part of what it marks.

// The text without the note marks at its end, and the blanks before them: a
// view into text. "(n)", "(n, m)", "(Note n)", "*" and the superscript digits
// one to three are marks; "(s)" of "Optional Function(s)" is not.
std::string_view withoutNoteMarks(std::string_view text);

// True when the text ends in a character that may end a note mark: looked at
// first, as most cells end otherwise.
constexpr bool mayEndInNoteMark(std::string_view text)
{
    if (text.empty())
        return false;
    const char last = text.back();
    return last == ')' || last == '*' || last == '\xB9' || last == '\xB2' || last == '\xB3';
}

}  // namespace kelvane
