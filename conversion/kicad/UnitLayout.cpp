#include "UnitLayout.h"

#include <algorithm>

#include "NaturalOrder.h"

namespace kelvane {
namespace {

// Pins of one name that share a spot.
using Stack = std::vector<const UnitPin*>;

bool byNameThenNumber(const UnitPin* a, const UnitPin* b)
{
    if (const int names = naturalCompare(a->pin->name, b->pin->name))
        return names < 0;
    return naturalLess(a->pin->number, b->pin->number);
}

bool byNumber(const UnitPin* a, const UnitPin* b) { return naturalLess(a->pin->number, b->pin->number); }

std::vector<Stack> stacksOf(std::vector<const UnitPin*> pins)
{
    std::sort(pins.begin(), pins.end(), byNameThenNumber);
    std::vector<Stack> stacks;
    for (const UnitPin* pin : pins) {
        if (stacks.empty() || stacks.back().front()->pin->name != pin->pin->name)
            stacks.emplace_back();
        stacks.back().push_back(pin);
    }
    return stacks;
}

int ceilDiv(int value, int by) { return (value + by - 1) / by; }

int floorDiv(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

// The smallest edge, a multiple of half the grid and at least need, from which a
// pin of the given length ends on the grid.
int edgeFor(int need, int pinLength)
{
    int edge = ceilDiv(std::max(need, 0), kGridMils / 2) * (kGridMils / 2);
    while ((edge + pinLength) % kGridMils != 0)
        edge += kGridMils / 2;
    return edge;
}

// Where the first of count pins goes when they are spread on the grid, centred on
// the origin as nearly as the grid allows; the others follow a grid step apart.
int firstOfCentred(int count) { return -kGridMils * ((count - 1) / 2); }

// How far the outermost of count centred pins lies from the origin.
int reachOfCentred(int count) { return count == 0 ? 0 : kGridMils * (count / 2); }

int widestName(const std::vector<const UnitPin*>& pins)
{
    int widest = 0;
    for (const UnitPin* pin : pins)
        widest = std::max(widest, textWidthMils(pin->pin->name));
    return widest;
}

int widestName(const std::vector<Stack>& stacks)
{
    int widest = 0;
    for (const Stack& stack : stacks)
        widest = std::max(widest, textWidthMils(stack.front()->pin->name));
    return widest;
}

// The room the names of one side take from the body's edge inwards.
int nameBand(std::size_t count, int widest) { return count == 0 ? 0 : kPinNameOffsetMils + widest; }

void placeStacks(const std::vector<Stack>& stacks, int y, int angle, std::vector<PlacedPin>& placed)
{
    int x = firstOfCentred(static_cast<int>(stacks.size()));
    for (const Stack& stack : stacks) {
        bool first = true;
        for (const UnitPin* pin : stack) {
            placed.push_back(PlacedPin{pin->pin, first ? ElectricalType::PowerIn : ElectricalType::Passive, x, y,
                angle, !first});
            first = false;
        }
        x += kGridMils;
    }
}

}  // namespace

int pinLengthFor(std::size_t longestNumber)
{
    return static_cast<int>(std::clamp<std::size_t>(longestNumber, 2, 6)) * (kGridMils / 2);
}

int textWidthMils(std::u16string_view text) { return static_cast<int>(text.size()) * kTextMils; }

UnitGeometry layOutUnit(const std::vector<UnitPin>& pins, std::u16string_view label, int pinLength)
{
    std::vector<const UnitPin*> top, bottom, signals, unconnected;
    for (const UnitPin& pin : pins) {
        switch (pin.kind.place) {
        case PinPlace::Top:
            top.push_back(&pin);
            break;
        case PinPlace::Bottom:
            bottom.push_back(&pin);
            break;
        case PinPlace::Side:
            signals.push_back(&pin);
            break;
        case PinPlace::Inside:
            unconnected.push_back(&pin);
            break;
        }
    }
    const std::vector<Stack> supplies = stacksOf(top);
    const std::vector<Stack> grounds = stacksOf(bottom);
    std::sort(signals.begin(), signals.end(), byNameThenNumber);
    std::sort(unconnected.begin(), unconnected.end(), byNumber);

    // An even split keeps each P/N pair, adjacent in name order, on one side.
    const std::size_t leftCount = std::min(signals.size(), (signals.size() + 1) / 2 + ((signals.size() + 1) / 2) % 2);
    const std::vector<const UnitPin*> left(signals.begin(), signals.begin() + static_cast<std::ptrdiff_t>(leftCount));
    const std::vector<const UnitPin*> right(signals.begin() + static_cast<std::ptrdiff_t>(leftCount), signals.end());
    const int rows = static_cast<int>(std::max(left.size(), right.size()));

    const int supplyCount = static_cast<int>(supplies.size());
    const int groundCount = static_cast<int>(grounds.size());
    const int halfWidthNeed = std::max({ceilDiv(nameBand(left.size(), widestName(left))
                                                    + nameBand(right.size(), widestName(right)) + kGridMils,
                                            2),
        reachOfCentred(supplyCount) + kGridMils, reachOfCentred(groundCount) + kGridMils,
        ceilDiv(textWidthMils(label), 2) + kGridMils / 2});

    // From the top edge down: the supplies' names, the label, the signal rows; from
    // the bottom edge up: the grounds' names.
    const int topBand = nameBand(supplies.size(), widestName(supplies));
    const int bottomBand = nameBand(grounds.size(), widestName(grounds));
    const int labelBelowTop = topBand + kGridMils / 2 + kTextMils / 2;
    const int rowsSpan = rows > 0 ? kGridMils * (rows - 1) : 0;
    const int heightNeed = rows > 0 ? labelBelowTop + kGridMils + rowsSpan + kGridMils + bottomBand
                                    : labelBelowTop + kTextMils / 2 + kGridMils / 2 + bottomBand;
    const int halfHeightNeed = ceilDiv(heightNeed, 2);

    UnitGeometry unit;
    unit.halfWidth = edgeFor(halfWidthNeed, pinLength);
    unit.halfHeight = edgeFor(halfHeightNeed, pinLength);
    // The body is centred on the origin but its content need not be: the rows start a
    // grid step below the label, which may take the body a grid step taller.
    const auto firstRowFor = [&] { return floorDiv(unit.halfHeight - labelBelowTop - kGridMils, kGridMils) * kGridMils; };
    while (rows > 0 && firstRowFor() - rowsSpan < -unit.halfHeight + kGridMils + bottomBand)
        unit.halfHeight += kGridMils;

    // Unconnected pins sit on grid spots inside the body, whole pin and all; the body
    // grows, towards a square, until there are spots enough.
    const auto firstColumn = [&] { return (floorDiv(-unit.halfWidth, kGridMils) + 1) * kGridMils; };
    const auto columns = [&] {
        return std::max(0, (floorDiv(unit.halfWidth - pinLength, kGridMils) * kGridMils - firstColumn()) / kGridMils + 1);
    };
    const auto topRow = [&] { return floorDiv(unit.halfHeight - 1, kGridMils) * kGridMils; };
    const auto insideRows = [&] { return 2 * topRow() / kGridMils + 1; };
    while (static_cast<std::size_t>(columns()) * static_cast<std::size_t>(insideRows()) < unconnected.size()) {
        if (columns() <= insideRows())
            unit.halfWidth += kGridMils;
        else
            unit.halfHeight += kGridMils;
    }
    unit.labelY = unit.halfHeight - labelBelowTop;
    const int firstRow = firstRowFor();

    const int sideReach = unit.halfWidth + pinLength;
    for (std::size_t i = 0; i < left.size(); ++i)
        unit.pins.push_back(PlacedPin{left[i]->pin, left[i]->kind.type, -sideReach,
            firstRow - kGridMils * static_cast<int>(i), 0, false});
    for (std::size_t i = 0; i < right.size(); ++i)
        unit.pins.push_back(PlacedPin{right[i]->pin, right[i]->kind.type, sideReach,
            firstRow - kGridMils * static_cast<int>(i), 180, false});
    placeStacks(supplies, unit.halfHeight + pinLength, 270, unit.pins);
    placeStacks(grounds, -unit.halfHeight - pinLength, 90, unit.pins);

    // Spots run left to right, top row first.
    for (std::size_t i = 0; i < unconnected.size(); ++i) {
        const int column = static_cast<int>(i % static_cast<std::size_t>(columns()));
        const int row = static_cast<int>(i / static_cast<std::size_t>(columns()));
        unit.pins.push_back(PlacedPin{unconnected[i]->pin, ElectricalType::NoConnect,
            firstColumn() + kGridMils * column, topRow() - kGridMils * row, 0, true});
    }
    return unit;
}

}  // namespace kelvane
