#include "ShellQuote.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>
#include <vector>

#include "Utf16.h"

namespace kelvane {

namespace {

// One character of the name: its bytes, and whether it must be written as an escape.
struct Unit {
    std::string bytes;
    bool escaped;
};

bool isPrintable(std::uint32_t codePoint)
{
    // Printable as a UTF-8 terminal sees it, whatever the user's locale.
    static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8)
        return ::iswprint_l(static_cast<wint_t>(codePoint), utf8) != 0;
    return codePoint >= 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0);
}

std::vector<Unit> unitsOf(std::string_view name)
{
    // The core's decoding turns each byte that is no UTF-8 into a lone U+DC80..U+DCFF.
    const std::u16string text = fromUtf8(name);
    std::vector<Unit> units;
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint cp = codePointAt(text, i);
        const bool rawByte = cp.value >= 0xDC80 && cp.value <= 0xDCFF;
        units.push_back({toUtf8(std::u16string_view(text).substr(i, cp.units)), rawByte || !isPrintable(cp.value)});
        i += cp.units;
    }
    return units;
}

// Characters a shell reads as something else than themselves; # and ~ only at the start.
bool isShellSpecial(char c, bool first)
{
    static constexpr std::string_view kSpecial = " !\"$&'()*;<=>?[\\^`|";
    return kSpecial.find(c) != std::string_view::npos || (first && (c == '#' || c == '~'));
}

// Characters that mean the same inside double quotes and out; with them alone, a name
// holding a single quote is written in double quotes.
bool isSafeInDoubleQuotes(char c, bool first)
{
    static constexpr std::string_view kSafe = " %'+,-./:@]_";
    const auto byte = static_cast<unsigned char>(c);
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || byte >= 0x80
        || kSafe.find(c) != std::string_view::npos || (first && (c == '#' || c == '~'));
}

void appendEscape(std::string& out, std::string_view bytes)
{
    for (const char c : bytes) {
        switch (c) {
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\v':
            out += "\\v";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default: {
            const auto byte = static_cast<unsigned char>(c);
            out += '\\';
            out += static_cast<char>('0' + (byte >> 6));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        }
        }
    }
}

std::string quote(std::string_view name, bool always)
{
    const std::vector<Unit> units = unitsOf(name);
    bool needsQuotes = name.empty();
    bool anyEscaped = false;
    bool anySingleQuote = false;
    bool doubleQuotable = true;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = units[i];
        if (unit.escaped) {
            anyEscaped = needsQuotes = true;
            continue;
        }
        const char c = unit.bytes[0];
        const bool first = i == 0;
        needsQuotes = needsQuotes || isShellSpecial(c, first);
        anySingleQuote = anySingleQuote || c == '\'';
        doubleQuotable = doubleQuotable && isSafeInDoubleQuotes(c, first);
    }
    if (!needsQuotes && !always)
        return std::string(name);
    if (anySingleQuote && !anyEscaped && doubleQuotable)
        // Appended piece by piece: GCC 12 warns (-Wrestrict) on "literal" + std::string at -O3.
        return std::string("\"").append(name).append("\"");

    std::string out = "'";
    bool inQuotes = true;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = units[i];
        if (unit.escaped) {
            if (inQuotes)
                out += '\'';
            out += "$'";
            for (; i < units.size() && units[i].escaped; ++i)
                appendEscape(out, units[i].bytes);
            --i;
            out += '\'';
            inQuotes = false;
        } else if (unit.bytes == "'") {
            out += inQuotes ? "'\\''" : "\\''";
            inQuotes = true;
        } else {
            if (!inQuotes)
                out += '\'';
            out += unit.bytes;
            inQuotes = true;
        }
    }
    if (inQuotes)
        out += '\'';
    return out;
}

}  // namespace

std::string shellQuote(std::string_view name)
{
    return quote(name, false);
}

std::string shellQuoteAlways(std::string_view name)
{
    return quote(name, true);
}

}  // namespace kelvane
