#pragma once

#include <string>
#include <string_view>

namespace kelvane::sheets {

// The text of an .xlsx string with its _xHHHH_ escapes decoded to UTF-8: the
// spreadsheet writes so the characters XML can't hold (_x000D_ for a carriage
// return) and the start of a literal "_x" (_x005F_x). What is no such escape,
// or names no character (_xZZZZ_, _x00_, a lone surrogate), stays as it is.
std::string withEscapesDecoded(std::string_view text);

// Decodes the escapes of text from start on, where an element's text began;
// nothing when a hostile file has cut text shorter since.
void decodeEscapesFrom(std::string& text, std::size_t start);

}  // namespace kelvane::sheets
