#pragma once

namespace kelvane {

// Only the ASCII digits: digits of other scripts in a name are taken as letters.
constexpr bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace kelvane
