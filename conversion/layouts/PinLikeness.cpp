#include "PinLikeness.h"

#include <algorithm>

#include "PinoutText.h"

namespace kelvane {
namespace {

constexpr std::size_t kMaxNumberLength = 8;
constexpr std::size_t kMaxNameLength = 64;

bool isLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isPrintable(char c)
{
    return c >= 0x20 && c <= 0x7E;
}

}  // namespace

bool looksLikePin(std::string_view number, std::string_view name)
{
    return !number.empty() && number.size() <= kMaxNumberLength
        && std::all_of(number.begin(), number.end(), isLetterOrDigit)
        && std::any_of(number.begin(), number.end(), isDigit) && !name.empty() && name.size() <= kMaxNameLength
        && std::all_of(name.begin(), name.end(), isPrintable);
}

}  // namespace kelvane
