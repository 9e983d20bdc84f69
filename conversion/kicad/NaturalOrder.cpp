/*
 * Compares names run by run: digit runs by their numeric value, and other characters one by one
 * with ASCII letters folded to upper case.
 */
#include "NaturalOrder.h"

#include "AsciiDigit.h"

namespace kelvane {
namespace {

char16_t folded(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

std::size_t digitRunEnd(std::u16string_view text, std::size_t from)
{
    while (from < text.size() && isAsciiDigit(text[from]))
        ++from;
    return from;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

}  // namespace

int naturalCompare(std::u16string_view a, std::u16string_view b)
{
    // Ties are broken later by fewer leading zeros, then by the exact characters.
    int zeroTie = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
            const std::size_t aEnd = digitRunEnd(a, i);
            const std::size_t bEnd = digitRunEnd(b, j);
            std::size_t aFrom = i;
            std::size_t bFrom = j;
            // At least one digit is kept, so a run of zeros compares as 0.
            while (aFrom + 1 < aEnd && a[aFrom] == u'0')
                ++aFrom;
            while (bFrom + 1 < bEnd && b[bFrom] == u'0')
                ++bFrom;
            // Without leading zeros the longer run is the larger number, however long.
            if (aEnd - aFrom != bEnd - bFrom)
                return aEnd - aFrom < bEnd - bFrom ? -1 : 1;
            // When both runs have the same length, comparing their digit strings orders them as
            // their numbers.
            if (const int digits = a.substr(aFrom, aEnd - aFrom).compare(b.substr(bFrom, bEnd - bFrom)))
                return sign(digits);
            // Only the first run that differs in leading zeros decides the tie, and the shorter
            // run wins, so L2 orders before L02.
            if (zeroTie == 0 && aEnd - i != bEnd - j)
                zeroTie = aEnd - i < bEnd - j ? -1 : 1;
            i = aEnd;
            j = bEnd;
            continue;
        }
        if (folded(a[i]) != folded(b[j]))
            return folded(a[i]) < folded(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // A name that is a prefix of the other orders first.
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    if (zeroTie != 0)
        return zeroTie;
    // Exact code units decide last, so names that differ only in case still order, with A before
    // a.
    return sign(a.compare(b));
}

}  // namespace kelvane
