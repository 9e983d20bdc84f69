#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// A file name or argument (UTF-8 bytes) as coreutils print names in their
// shell-escape style, so that a terminal shows it on one line and a shell reads it
// back unchanged: as it is when no shell would misread it, else in quotes, with
// control characters and bytes that are no printable UTF-8 written as $'\n' or
// $'\377'. For example a name holding a newline prints as 'a'$'\n''b'.
std::string shellQuote(std::string_view name);
// The same, but in quotes also when it needs none: 'plain'.
std::string shellQuoteAlways(std::string_view name);

}  // namespace kelvane
