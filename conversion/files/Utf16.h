#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvane {

// Paths and terminal text cross to the operating system as UTF-8. Bytes that are
// not valid UTF-8 map to the lone surrogates U+DC80..U+DCFF and back, so that any
// file name the system hands us round-trips unchanged.
std::u16string fromUtf8(std::string_view bytes);
std::string toUtf8(std::u16string_view text);

// The code point at text[at] and how many units it takes: two for a surrogate pair.
// A lone surrogate comes as itself, one unit, for the caller to map as its output needs.
struct CodePoint {
    char32_t value;
    std::size_t units;
};
CodePoint codePointAt(std::u16string_view text, std::size_t at);

bool isSurrogate(char32_t c);

// Appends any code point but a surrogate, as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// Text of a pinout file, read one byte per character, as the characters it stands for.
std::u16string fromLatin1(std::string_view bytes);
// The same, put at text, which has room for bytes.size() characters.
void widenLatin1(std::string_view bytes, char16_t* text);

}  // namespace kelvane
