/*
 * Matches upper-case pin names against rule patterns, and strips footnote marks from the end of a
 * name. A footnote number is digits mixed with spaces, commas and dots, optionally after NOTE or
 * NOTES.
 */
#include "PinNamePattern.h"

namespace kelvane {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "3", "1, 2", "NOTE 3", "NOTES 1,2".
bool isFootnoteNumber(std::string_view text)
{
    // NOTES is tried before NOTE. If NOTE went first it would match "NOTES" and leave an S, which
    // fails the digit test.
    for (std::string_view word : {"NOTES", "NOTE"}) {
        if (text.starts_with(word)) {
            text.remove_prefix(word.size());
            break;
        }
    }
    bool digits = false;
    for (const char c : text) {
        if (isDigit(c))
            digits = true;
        else if (c != ' ' && c != ',' && c != '.')
            return false;
    }
    // Text that is empty or holds only separators is not a footnote number, so "NC ()" keeps its
    // brackets.
    return digits;
}

std::string_view trimmedEnd(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool matchesNamePattern(std::string_view pattern, std::string_view name)
{
    // Greedy matching that goes back to the last `*` on a mismatch: linear for one
    // star, quadratic at worst, and names are short.
    constexpr auto kNone = std::string_view::npos;
    std::size_t p = 0, n = 0, star = kNone, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '#' ? isDigit(name[n]) : pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (star != kNone) {
            // On a mismatch the last star takes one more character. For "*P" against "AP", the
            // first try fails at A; the retry resumes at n=1 and matches P.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string_view withoutFootnoteMarks(std::string_view name)
{
    std::string_view rest = trimmedEnd(name);
    for (;;) {
        std::string_view shorter = rest;
        if (rest.ends_with('*')) {
            shorter.remove_suffix(1);
        } else if (rest.ends_with(')')) {
            const auto open = rest.rfind('(');
            // The text inside the brackets excludes both brackets. For "NC(2)", open is 2 and the
            // text is the one character "2".
            if (open == std::string_view::npos || !isFootnoteNumber(rest.substr(open + 1, rest.size() - open - 2)))
                break;
            shorter = rest.substr(0, open);
        } else {
            break;
        }
        shorter = trimmedEnd(shorter);
        // A name made only of marks, such as "*", is kept whole rather than emptied.
        if (shorter.empty())
            break;
        rest = shorter;
    }
    return rest;
}

}  // namespace kelvane
