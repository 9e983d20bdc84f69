#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ConvertedPinObserver.h"

namespace kelvane {

// One pin as the symbol needs it; unit 1 holds the pins of Gate-A, unit 2 of Gate-B, ...
struct CollectedPin {
    std::u16string number;
    std::u16string name;
    std::u16string groupKey;
    std::u16string group;  // the letters after "Gate-"; empty before the first group
    std::size_t unit;
    std::u16string kind = {};  // the vendor's own pin type, where its table states one
};

// Gathers the pins for a symbol while the CSV is written, so that the two agree.
// Pins before the first group (written as "Gate-" alone) join unit 1. Past the
// limits, pins are only counted, so that an absurd file can't exhaust memory.
class SymbolPinCollector : public ConvertedPinObserver {
public:
    // No package known has more than a few thousand pins, nor pin names of more
    // than a few dozen characters; these leave ample room.
    static constexpr std::size_t kMaxPins = 50000;
    static constexpr std::size_t kMaxTextLength = 256;

    explicit SymbolPinCollector(std::size_t maxPins = kMaxPins)
        : maxPins_(maxPins)
    {
    }

    void pin(const ConvertedPin& pin) override;

    // Why the pins seen can make no symbol, past a limit; empty when they can.
    std::u16string refusal() const;
    // The pins kept, in file order; all of them when there is no refusal.
    const std::vector<CollectedPin>& pins() const noexcept { return pins_; }
    std::size_t unitCount() const noexcept { return units_ == 0 ? 1 : units_; }

private:
    // Past a limit; checked for every pin, so without composing the refusal.
    bool refused() const noexcept;
    void stopKeeping();

    std::size_t maxPins_;
    std::vector<CollectedPin> pins_;
    std::int64_t seen_ = 0;
    std::string group_;
    std::size_t units_ = 0;
    std::u16string tooLong_;
};

}  // namespace kelvane
