/*
 * Formats a number cell's stored text as general format shows it. The text is parsed as a double.
 * An integral value under 9e15 is printed as an integer, and any other finite value in to_chars'
 * shortest round-trip form. Text that is unparsable, partly parsed or not finite comes back
 * unchanged.
 */
#include "CellNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kelvane::sheets {

std::string shownNumber(std::string_view stored)
{
    double value = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    if (error != std::errc{} || end != stored.data() + stored.size() || !std::isfinite(value))
        return std::string(stored);
    char text[64];
    // Integers up to 2^53 are exact in a double, and shown without a point.
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15) {
        const auto written = std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(value));
        return std::string(text, written.ptr);
    }
    // "2.50" becomes "2.5".
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

}  // namespace kelvane::sheets
