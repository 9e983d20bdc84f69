#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "layouts/PinoutLayout.h"

namespace kelvane {

// What one successful conversion found in the pinout file.
struct ConversionSummary {
    PinoutLayout layout = PinoutLayout::Tab;
    std::int64_t pins = 0;
    std::int64_t groups = 0;
    // The pin total that the file's footer states, when it has one.
    std::optional<std::int64_t> statedPins;
    // How many of the first rows (at most kRowsLookedAt) read like pins.
    static constexpr std::int64_t kRowsLookedAt = 1024;
    std::int64_t pinLikeRows = 0;
    // The device and package named on the file's "Device/Package" line; empty without one.
    std::u16string devicePackage;
};

// Why the file does not look like a pinout file, for a warning; nothing when it does.
std::optional<std::string> doubtAboutPinout(const ConversionSummary& summary);

}  // namespace kelvane
