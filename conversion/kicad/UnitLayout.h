#pragma once

#include <string_view>
#include <vector>

#include "PinClassifier.h"
#include "SymbolPinCollector.h"

namespace kelvane {

// Symbol geometry is worked out in mils (thousandths of an inch) on the 100 mil grid.
inline constexpr int kGridMils = 100;
inline constexpr int kTextMils = 50;
inline constexpr int kPinNameOffsetMils = 20;

struct UnitPin {
    const CollectedPin* pin;
    PinClass kind;
};

struct PlacedPin {
    const CollectedPin* pin;
    ElectricalType type;
    int x;  // the pin's end, where a wire connects
    int y;
    int angle;  // 0 points right (a pin on the left), 90 up, 180 left, 270 down
    bool hidden;
};

// One unit, centred on the origin: its body is the rectangle from (-halfWidth,
// halfHeight) to (halfWidth, -halfHeight), its label is centred at (0, labelY).
struct UnitGeometry {
    int halfWidth = 0;
    int halfHeight = 0;
    int labelY = 0;
    std::vector<PlacedPin> pins;
};

// Supplies on top and grounds at the bottom, one spot per name (the lowest number
// visible as power input, the others hidden and passive on the same spot); signals
// on the left and right in natural name order; unconnected pins hidden, each on a
// spot of its own inside the body. Every pin end lies on the grid.
UnitGeometry layOutUnit(const std::vector<UnitPin>& pins, std::u16string_view label, int pinLength);

// No unit is drawn wider than names of this many characters need.
inline constexpr std::size_t kLongestShownName = 40;

// The pin length on which a number of the given length, drawn along the pin, stays
// clear of the body: a character's width more than the number, 100 to 300 mils.
int pinLengthFor(std::size_t longestNumber);

// The name a pin shows: the name itself, or, past `longest` characters, its first
// words up to that many (cut inside a word only when the first is longer).
std::u16string_view shownPinName(std::u16string_view name, std::size_t longest = kLongestShownName);

// How wide text set at the symbol's text size is drawn, at most.
int textWidthMils(std::u16string_view text);

}  // namespace kelvane
