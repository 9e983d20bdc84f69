#include "ConversionSummary.h"

#include <algorithm>

namespace kelvane {

std::optional<std::string> doubtAboutPinout(const ConversionSummary& summary)
{
    constexpr const char* kVerdict = "; the file does not look like a pinout file";
    if (summary.pins == 0)
        return std::string("no pin rows found") + kVerdict;
    if (summary.groups == 0) {
        return std::to_string(summary.pins) + (summary.pins == 1 ? " row" : " rows")
            + " but not one pin group (no bank, GND or VCC pins)" + kVerdict;
    }
    const std::int64_t looked = std::min(summary.pins, ConversionSummary::kRowsLookedAt);
    if (summary.pinLikeRows * 2 < looked) {
        return "only " + std::to_string(summary.pinLikeRows) + " of the first " + std::to_string(looked)
            + " rows hold a pin number and a pin name" + kVerdict;
    }
    return std::nullopt;
}

}  // namespace kelvane
