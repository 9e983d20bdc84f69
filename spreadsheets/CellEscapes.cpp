/*
 * Decodes the _xHHHH_ escapes of spreadsheet text to UTF-8 in one left-to-right pass. escapeAt
 * reads four hex digits at the current position, a high surrogate directly followed by a low one
 * is joined into one code point, and appendUtf8 writes it. Anything that is not an escape, or that
 * names NUL or an unpaired surrogate, is copied one byte at a time, so the scan resumes on the
 * very next byte. decodeEscapesFrom runs the same pass in place on a string's tail.
 */
#include "CellEscapes.h"

#include <charconv>
#include <optional>

namespace kelvane::sheets {
namespace {

constexpr std::size_t kEscapeLength = 7;  // _xHHHH_

// The code an escape at the start of text names, if it is one.
std::optional<char32_t> escapeAt(std::string_view text)
{
    if (text.size() < kEscapeLength || text[0] != '_' || text[1] != 'x' || text[6] != '_')
        return std::nullopt;
    unsigned code = 0;
    const auto [end, error] = std::from_chars(text.data() + 2, text.data() + 6, code, 16);
    // The parse must end exactly at the closing underscore: "_x00Z1_" parses "00" and stops short,
    // so it is rejected.
    if (error != std::errc{} || end != text.data() + 6)
        return std::nullopt;
    return static_cast<char32_t>(code);
}

void appendUtf8(std::string& out, char32_t code)
{
    // The byte count follows the code's range: 0xE9 takes two bytes, 0xC0|(0xE9>>6) = 0xC3 and
    // 0x80|(0xE9&0x3F) = 0xA9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isHighSurrogate(char32_t code)
{
    return code >= 0xD800 && code < 0xDC00;
}
bool isLowSurrogate(char32_t code)
{
    return code >= 0xDC00 && code < 0xE000;
}

}  // namespace

std::string withEscapesDecoded(std::string_view text)
{
    // Text without "_x" holds no escape and is returned as a plain copy.
    if (text.find("_x") == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        auto code = escapeAt(text.substr(at));
        std::size_t length = kEscapeLength;
        if (code && isHighSurrogate(*code)) {
            // The first escape matched, so at + 7 is within the text and substr can't throw.
            const auto low = escapeAt(text.substr(at + kEscapeLength));
            if (low && isLowSurrogate(*low)) {
                // For _xD83D__xDE00_: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, taking both
                // escapes' fourteen bytes.
                code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                length += kEscapeLength;
            }
        }
        // NUL is no character a cell holds, and a lone surrogate none UTF-8 has.
        if (!code || *code == 0 || isHighSurrogate(*code) || isLowSurrogate(*code)) {
            out += text[at++];
            continue;
        }
        appendUtf8(out, *code);
        at += length;
    }
    return out;
}

void decodeEscapesFrom(std::string& text, std::size_t start)
{
    // A start at or past the end leaves text unchanged.
    if (start < text.size())
        text.replace(start, std::string::npos, withEscapesDecoded(std::string_view(text).substr(start)));
}

}  // namespace kelvane::sheets
