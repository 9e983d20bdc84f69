#include "PinLikeness.h"

#include <algorithm>

namespace kelvane {
namespace {

constexpr std::size_t kMaxNumberLength = 8;
constexpr std::size_t kMaxNameLength = 64;

bool isLetterOrDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isPrintable(char16_t c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

bool looksLikePin(std::u16string_view number, std::u16string_view name)
{
    return !number.empty() && number.size() <= kMaxNumberLength
        && std::all_of(number.begin(), number.end(), isLetterOrDigit)
        && std::any_of(number.begin(), number.end(), isDigit) && !name.empty() && name.size() <= kMaxNameLength
        && std::all_of(name.begin(), name.end(), isPrintable);
}

}  // namespace kelvane
