#pragma once

#include <string_view>

namespace kelvane {

// True for a row that reads like a pin: a short number of letters and digits
// (A1, AA12, P20, 7) and a name of printable text. Rows of a file that is no
// pinout file (a log, binary data, text in another encoding) seldom do.
bool looksLikePin(std::u16string_view number, std::u16string_view name);

}  // namespace kelvane
