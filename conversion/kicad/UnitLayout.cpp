#include "UnitLayout.h"

#include <algorithm>

#include "NaturalOrder.h"
#include "SignalOrder.h"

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

// Down the sides: pairs together, P above N.
bool bySignalThenNumber(const UnitPin* a, const UnitPin* b)
{
    if (const int names = signalCompare(a->pin->name, b->pin->name))
        return names < 0;
    return naturalLess(a->pin->number, b->pin->number);
}

bool byNumber(const UnitPin* a, const UnitPin* b)
{
    return naturalLess(a->pin->number, b->pin->number);
}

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

int ceilDiv(int value, int by)
{
    return (value + by - 1) / by;
}

int floorDiv(int value, int by)
{
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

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
int firstOfCentred(int count)
{
    return -kGridMils * ((count - 1) / 2);
}

// How far the outermost of count centred pins lies from the origin.
int reachOfCentred(int count)
{
    return count == 0 ? 0 : kGridMils * (count / 2);
}

int widestName(const std::vector<const UnitPin*>& pins)
{
    int widest = 0;
    for (const UnitPin* pin : pins)
        widest = std::max(widest, textWidthMils(shownPinName(pin->pin->name)));
    return widest;
}

int widestName(const std::vector<Stack>& stacks)
{
    int widest = 0;
    for (const Stack& stack : stacks)
        widest = std::max(widest, textWidthMils(shownPinName(stack.front()->pin->name)));
    return widest;
}

// The room the names of one side take from the body's edge inwards.
int nameBand(std::size_t count, int widest)
{
    return count == 0 ? 0 : kPinNameOffsetMils + widest;
}

void placeStacks(const std::vector<Stack>& stacks, int y, int angle, std::vector<PlacedPin>& placed)
{
    int x = firstOfCentred(static_cast<int>(stacks.size()));
    for (const Stack& stack : stacks) {
        bool first = true;
        for (const UnitPin* pin : stack) {
            placed.push_back(
                PlacedPin{pin->pin, first ? ElectricalType::PowerIn : ElectricalType::Passive, x, y, angle, !first});
            first = false;
        }
        x += kGridMils;
    }
}

// A unit's pins by where they go, each side in its order.
struct SortedPins {
    std::vector<Stack> supplies;
    std::vector<Stack> grounds;
    std::vector<const UnitPin*> left;
    std::vector<const UnitPin*> right;
    std::vector<const UnitPin*> unconnected;

    int rows() const { return static_cast<int>(std::max(left.size(), right.size())); }
};

SortedPins sortByPlace(const std::vector<UnitPin>& pins)
{
    SortedPins sorted;
    std::vector<const UnitPin*> top, bottom, signals;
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
            sorted.unconnected.push_back(&pin);
            break;
        }
    }
    sorted.supplies = stacksOf(top);
    sorted.grounds = stacksOf(bottom);
    std::sort(signals.begin(), signals.end(), bySignalThenNumber);
    std::sort(sorted.unconnected.begin(), sorted.unconnected.end(), byNumber);

    // Each P/N pair, adjacent in signal order, stays on one side.
    std::size_t leftCount = (signals.size() + 1) / 2;
    if (leftCount > 0 && leftCount < signals.size()
        && samePair(signals[leftCount - 1]->pin->name, signals[leftCount]->pin->name))
        ++leftCount;
    const auto split = signals.begin() + static_cast<std::ptrdiff_t>(leftCount);
    sorted.left.assign(signals.begin(), split);
    sorted.right.assign(split, signals.end());
    return sorted;
}

int halfWidthNeed(const SortedPins& pins, std::u16string_view label)
{
    const int sideNames =
        nameBand(pins.left.size(), widestName(pins.left)) + nameBand(pins.right.size(), widestName(pins.right));
    return std::max(
        {ceilDiv(sideNames + kGridMils, 2), reachOfCentred(static_cast<int>(pins.supplies.size())) + kGridMils,
            reachOfCentred(static_cast<int>(pins.grounds.size())) + kGridMils,
            ceilDiv(textWidthMils(label), 2) + kGridMils / 2});
}

// From the top edge down: the supplies' names, the label, the signal rows; from the
// bottom edge up: the grounds' names.
struct Bands {
    int labelBelowTop;
    int bottom;
};

Bands bandsOf(const SortedPins& pins)
{
    const int topBand = nameBand(pins.supplies.size(), widestName(pins.supplies));
    return Bands{topBand + kGridMils / 2 + kTextMils / 2, nameBand(pins.grounds.size(), widestName(pins.grounds))};
}

int rowsSpan(int rows)
{
    return rows > 0 ? kGridMils * (rows - 1) : 0;
}

int halfHeightNeed(int rows, const Bands& bands)
{
    const int heightNeed = rows > 0 ? bands.labelBelowTop + kGridMils + rowsSpan(rows) + kGridMils + bands.bottom
                                    : bands.labelBelowTop + kTextMils / 2 + kGridMils / 2 + bands.bottom;
    return ceilDiv(heightNeed, 2);
}

// The first signal row, on the grid at least a grid step below the label.
int firstRowOf(int halfHeight, const Bands& bands)
{
    return floorDiv(halfHeight - bands.labelBelowTop - kGridMils, kGridMils) * kGridMils;
}

// The body is centred on the origin but its content need not be: the rows start a
// grid step below the label, which may take the body a grid step taller.
void growForRows(UnitGeometry& unit, int rows, const Bands& bands)
{
    const auto rowsFit = [&] {
        return firstRowOf(unit.halfHeight, bands) - rowsSpan(rows) >= -unit.halfHeight + kGridMils + bands.bottom;
    };
    while (rows > 0 && !rowsFit())
        unit.halfHeight += kGridMils;
}

// The grid spots inside the body where an unconnected pin fits whole: columns from
// the left edge to a pin length short of the right one, rows from the top edge to
// as far below the origin.
struct InsideSpots {
    int firstColumn;
    int columns;
    int topRow;
    int rows;

    std::size_t count() const { return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows); }
};

InsideSpots insideSpots(const UnitGeometry& unit, int pinLength)
{
    const int firstColumn = (floorDiv(-unit.halfWidth, kGridMils) + 1) * kGridMils;
    const int lastColumn = floorDiv(unit.halfWidth - pinLength, kGridMils) * kGridMils;
    const int topRow = floorDiv(unit.halfHeight - 1, kGridMils) * kGridMils;
    return InsideSpots{
        firstColumn, std::max(0, (lastColumn - firstColumn) / kGridMils + 1), topRow, 2 * topRow / kGridMils + 1};
}

// The body grows, towards a square, until there are spots enough.
void growForUnconnected(UnitGeometry& unit, std::size_t count, int pinLength)
{
    for (InsideSpots spots = insideSpots(unit, pinLength); spots.count() < count;
         spots = insideSpots(unit, pinLength)) {
        if (spots.columns <= spots.rows)
            unit.halfWidth += kGridMils;
        else
            unit.halfHeight += kGridMils;
    }
}

void placeSide(const std::vector<const UnitPin*>& pins, int x, int firstRow, int angle, std::vector<PlacedPin>& placed)
{
    int y = firstRow;
    for (const UnitPin* pin : pins) {
        placed.push_back(PlacedPin{pin->pin, pin->kind.type, x, y, angle, false});
        y -= kGridMils;
    }
}

// Spots run left to right, top row first.
void placeUnconnected(const std::vector<const UnitPin*>& pins, const InsideSpots& spots, std::vector<PlacedPin>& placed)
{
    for (std::size_t i = 0; i < pins.size(); ++i) {
        const int column = static_cast<int>(i % static_cast<std::size_t>(spots.columns));
        const int row = static_cast<int>(i / static_cast<std::size_t>(spots.columns));
        placed.push_back(PlacedPin{pins[i]->pin, ElectricalType::NoConnect, spots.firstColumn + kGridMils * column,
            spots.topRow - kGridMils * row, 0, true});
    }
}

}  // namespace

int pinLengthFor(std::size_t longestNumber)
{
    // A number is drawn centred on its pin, a character's width apiece; half a
    // character of room at either end keeps it off the body and the wire.
    constexpr std::size_t kLongestFitting = 5;  // 300 mils, the longest pin a librarian draws
    const std::size_t characters = std::clamp<std::size_t>(longestNumber, 1, kLongestFitting) + 1;
    return static_cast<int>(characters) * kTextMils;
}

std::u16string_view shownPinName(std::u16string_view name, std::size_t longest)
{
    if (name.size() <= longest)
        return name;
    const auto isBreak = [](char16_t c) { return c == u'_' || c == u' ' || c == u'/' || c == u',' || c == u'-'; };
    std::size_t cut = longest;
    while (cut > 0 && !isBreak(name[cut]))
        --cut;
    while (cut > 0 && isBreak(name[cut - 1]))
        --cut;
    return name.substr(0, cut == 0 ? longest : cut);
}

int textWidthMils(std::u16string_view text)
{
    return static_cast<int>(text.size()) * kTextMils;
}

UnitGeometry layOutUnit(const std::vector<UnitPin>& pins, std::u16string_view label, int pinLength)
{
    const SortedPins sorted = sortByPlace(pins);
    const Bands bands = bandsOf(sorted);

    UnitGeometry unit;
    unit.halfWidth = edgeFor(halfWidthNeed(sorted, label), pinLength);
    unit.halfHeight = edgeFor(halfHeightNeed(sorted.rows(), bands), pinLength);
    growForRows(unit, sorted.rows(), bands);
    growForUnconnected(unit, sorted.unconnected.size(), pinLength);
    unit.labelY = unit.halfHeight - bands.labelBelowTop;

    const int sideReach = unit.halfWidth + pinLength;
    const int firstRow = firstRowOf(unit.halfHeight, bands);
    placeSide(sorted.left, -sideReach, firstRow, 0, unit.pins);
    placeSide(sorted.right, sideReach, firstRow, 180, unit.pins);
    placeStacks(sorted.supplies, unit.halfHeight + pinLength, 270, unit.pins);
    placeStacks(sorted.grounds, -unit.halfHeight - pinLength, 90, unit.pins);
    placeUnconnected(sorted.unconnected, insideSpots(unit, pinLength), unit.pins);
    return unit;
}

}  // namespace kelvane
