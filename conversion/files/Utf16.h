#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// Paths and terminal text cross to the operating system as UTF-8. Bytes that are
// not valid UTF-8 map to the lone surrogates U+DC80..U+DCFF and back, so that any
// file name the system hands us round-trips unchanged.
std::u16string fromUtf8(std::string_view bytes);
std::string toUtf8(std::u16string_view text);

// Text of a pinout file, read one byte per character, as the characters it stands for.
std::u16string fromLatin1(std::string_view bytes);
// The same, put at text, which has room for bytes.size() characters.
void widenLatin1(std::string_view bytes, char16_t* text);

}  // namespace kelvane
