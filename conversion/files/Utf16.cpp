/*
 * Converts between UTF-8 bytes and UTF-16 text so that any byte string survives the trip. fromUtf8
 * decodes each well-formed sequence that sequenceLength finds and turns every other byte into one
 * escape unit. toUtf8 walks code points with codePointAt, turns escape units back into their bytes
 * and encodes the rest with appendUtf8. The Latin-1 helpers widen each byte to the character of
 * the same code.
 */
#include "Utf16.h"

#include <cstdint>

namespace kelvane {
namespace {

// A byte b that begins no valid sequence becomes kEscapeBase + b; bytes below 0x80 always decode,
// so escapes lie in 0xDC80..0xDCFF.
constexpr char16_t kEscapeBase = 0xDC00;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

void appendCodePoint(std::u16string& out, std::uint32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // Example: U+1F600 less 0x10000 is 0xF600, which gives the units 0xD83D then 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Length of the well-formed UTF-8 sequence at bytes[i], or 0 when it isn't one.
std::size_t sequenceLength(std::string_view bytes, std::size_t i, std::uint32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    std::size_t length;
    std::uint32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of bytes counts as malformed, so its lead byte is escaped
    // alone.
    if (bytes.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if (!isContinuation(b))
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, values past U+10FFFF and encoded surrogates are refused; E2 82 AC builds
    // 0x2, 0x82, 0x20AC and passes, while C0 80 gives 0, below its minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

std::u16string fromUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::uint32_t cp = 0;
        if (const std::size_t length = sequenceLength(bytes, i, cp)) {
            appendCodePoint(out, cp);
            i += length;
        } else {
            // Only this one byte is escaped; the next pass tries a sequence from the byte after
            // it.
            out.push_back(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint cp = codePointAt(text, i);
        i += cp.units;
        // Escape units become their byte again; any other unpaired surrogate has no UTF-8 form and
        // is written as U+FFFD.
        if (cp.value >= 0xDC80 && cp.value <= 0xDCFF)
            out.push_back(static_cast<char>(cp.value - kEscapeBase));
        else
            appendUtf8(out, isSurrogate(cp.value) ? 0xFFFD : cp.value);
    }
    return out;
}

CodePoint codePointAt(std::u16string_view text, std::size_t at)
{
    const char16_t c = text[at];
    // A high surrogate counts as a pair only when a low one follows within text; at must be below
    // text.size().
    if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF)
        return {0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[at + 1] - 0xDC00), 2};
    return {c, 1};
}

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::u16string fromLatin1(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    widenLatin1(bytes, text.data());
    return text;
}

void widenLatin1(std::string_view bytes, char16_t* text)
{
    // text must have room for bytes.size() units; the unsigned cast keeps bytes 0x80..0xFF from
    // widening as negative values.
    for (std::size_t at = 0; at < bytes.size(); ++at)
        text[at] = static_cast<unsigned char>(bytes[at]);
}

}  // namespace kelvane
