/*
 * Shared checks that the symbol tests run on a converted pinout. convertWithSymbol writes the
 * pinout, runs the CSV converter with a pin collector and then the symbol library writer, and
 * returns both files; csvPins parses the CSV back. The expect functions compare those rows with
 * the symbol read back and check the rules for units, pins, stacks, pairs, banks and fields. All
 * lengths are in the reader's units of kPerMil per mil, so every rule in mils is multiplied by
 * kPerMil. Failures use EXPECT and SCOPED_TRACE, so one run reports every broken pin with its
 * number, name, unit and place.
 */
#include "SymbolChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "files/Utf16.h"
#include "kicad/NaturalOrder.h"
#include "kicad/SignalOrder.h"

namespace kelvane::test {
namespace {

// Text height for pin names, numbers, fields and labels: 50 mil in reader units.
constexpr long long kText = 50 * kPerMil;

// A comma outside quotes starts a new field, and a lone quote toggles quoting and is dropped.
// Starting with one empty field means an empty line yields one empty field and a trailing comma
// yields a trailing empty one. For example, a,"b,""c" gives a and b,"c.
std::vector<std::string> csvFields(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Tested before the toggle, so a doubled quote inside quotes becomes one literal quote
        // rather than closing and reopening the field.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back().push_back('"');
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    return fields;
}

// Coordinates are shown in mils by integer division, so an off-grid value prints truncated toward
// zero.
std::string describe(const ReadPin& pin)
{
    std::ostringstream text;
    text << "pin " << pin.number << " (" << pin.name << ") in unit " << pin.unit << " at (" << pin.x / kPerMil << ", "
         << pin.y / kPerMil << ") mil, angle " << pin.angle;
    return text.str();
}

// Pins sharing an end point form a stack. Each stack must show exactly one pin, the one with the
// lowest number in natural order, and all its pins must share one name.
void expectStacksSound(const ReadUnit& unit)
{
    std::map<std::pair<long long, long long>, std::vector<const ReadPin*>> spots;
    for (const ReadPin& pin : unit.pins)
        spots[{pin.x, pin.y}].push_back(&pin);
    for (const auto& [spot, pins] : spots) {
        if (pins.size() < 2)
            continue;
        // The trace names the stack by its first pin, so every failure below points to the spot.
        SCOPED_TRACE(describe(*pins.front()));
        const auto visible = std::count_if(pins.begin(), pins.end(), [](const ReadPin* p) { return !p->hidden; });
        EXPECT_EQ(visible, 1) << "one pin of a stack is seen";
        // widen gives naturalLess the UTF-16 form of each number.
        const ReadPin* lowest = *std::min_element(pins.begin(), pins.end(),
            [](const ReadPin* a, const ReadPin* b) { return naturalLess(widen(a->number), widen(b->number)); });
        EXPECT_FALSE(lowest->hidden) << "the lowest number is the one seen";
        for (const ReadPin* pin : pins) {
            EXPECT_EQ(pin->name, pins.front()->name) << "a stack is of one name";
            // The type follows visibility: the shown member of a stack is power_in and the hidden
            // ones are passive.
            EXPECT_EQ(pin->type, pin->hidden ? "passive" : "power_in") << describe(*pin);
        }
    }

    // Supply and ground pins of one name share one spot.
    std::map<std::string, std::set<std::pair<long long, long long>>> powerSpots;
    for (const ReadPin& pin : unit.pins) {
        // Hidden passive pins count as power, since stacked power pins are hidden as passive, so
        // all of a name's power pins, shown or stacked, must share one spot.
        if (pin.type == "power_in" || (pin.hidden && pin.type == "passive"))
            powerSpots[pin.name].insert({pin.x, pin.y});
    }
    for (const auto& [name, places] : powerSpots)
        EXPECT_EQ(places.size(), 1u) << name << " in unit " << unit.unit << " is on more than one spot";
}

void expectPinPlaced(const ReadUnit& unit, const ReadPin& pin)
{
    SCOPED_TRACE(describe(pin));
    // (x, y) is the pin's outer end, and both coordinates must be multiples of 100 mil.
    EXPECT_TRUE(onGrid(pin.x, 100) && onGrid(pin.y, 100)) << "pin end off the 100 mil grid";
    // Lengths run from 100 to 300 mil in steps of 50.
    EXPECT_TRUE(pin.length >= 100 * kPerMil && pin.length <= 300 * kPerMil && onGrid(pin.length, 50))
        << "pin length " << pin.length / kPerMil << " mil";
    EXPECT_EQ(pin.nameSize, kText);
    EXPECT_EQ(pin.numberSize, kText);
    EXPECT_EQ(pin.shape, "line");
    // A number is drawn along its pin, a text height wide a character: it clears the
    // body, with half a character to spare at either end, on pins of up to 300 mil.
    const auto numberWidth = static_cast<long long>(pin.number.size()) * kText;
    if (numberWidth + kText <= 300 * kPerMil) {
        EXPECT_GE(pin.length, numberWidth + kText) << "the number touches the body";
    }
    // A name too long to show is cut at a word, kept whole as the pin's alternate;
    // each further function joined by "/" is an alternate of its own, once.
    EXPECT_LE(pin.name.size(), 40u);
    const std::string& full = pin.fullName();
    std::set<std::string> alternates;
    for (const ReadAlternate& alternate : pin.alternates) {
        // The whole-name alternate must be the first, longer than 40 characters, and start with
        // the shown cut name.
        const bool whole =
            &alternate == &pin.alternates.front() && alternate.name.size() > 40 && alternate.name.starts_with(pin.name);
        // A function alternate has no slash and is one complete slash-separated piece of the full
        // name. Wrapping both in slashes lets the first and last pieces match as well, so SPI0
        // matches in A/SPI0/B but PI0 does not.
        const bool function = alternate.name.find('/') == std::string::npos
            && ("/" + full + "/").find("/" + alternate.name + "/") != std::string::npos;
        EXPECT_TRUE(whole || function) << alternate.name;
        // insert returns false for a repeat, which fails here.
        EXPECT_TRUE(alternates.insert(alternate.name).second) << alternate.name << " twice";
        EXPECT_EQ(alternate.type, pin.type);
        EXPECT_EQ(alternate.shape, "line");
    }

    // A hidden unconnected pin must point at angle 0 and lie wholly inside the body. The edge
    // rules below do not apply to it, so the function returns early.
    if (pin.hidden && pin.type == "no_connect") {
        EXPECT_TRUE(pin.angle == 0 && pin.x > unit.left && pin.x + pin.length <= unit.right && pin.y < unit.top
            && pin.y > unit.bottom)
            << "an unconnected pin lies wholly inside the body";
        return;
    }
    EXPECT_NE(pin.type, "no_connect") << "unconnected pins are hidden";
    if (pin.hidden) {
        EXPECT_EQ(pin.type, "passive") << "only unconnected and stacked pins are hidden";
    }
    EXPECT_NE(pin.name, "NC");

    // The pin's inner end meets the body's edge, on the side its kind belongs to.
    switch (pin.angle) {
    case 0:
        EXPECT_EQ(pin.x + pin.length, unit.left);
        break;
    case 180:
        EXPECT_EQ(pin.x - pin.length, unit.right);
        break;
    case 270:
        EXPECT_EQ(pin.y - pin.length, unit.top);
        EXPECT_TRUE(pin.x > unit.left && pin.x < unit.right);
        break;
    case 90:
        EXPECT_EQ(pin.y + pin.length, unit.bottom);
        EXPECT_TRUE(pin.x > unit.left && pin.x < unit.right);
        break;
    default:
        ADD_FAILURE() << "angle " << pin.angle;
    }
    // Side pins must fall strictly between top and bottom.
    if (pin.angle == 0 || pin.angle == 180) {
        EXPECT_TRUE(pin.y < unit.top && pin.y > unit.bottom);
    }
    // Every hidden pin that gets this far is a passive stack member, so it counts as power along
    // with the shown power_in pins.
    const bool power = pin.type == "power_in" || pin.hidden;
    EXPECT_EQ(power, pin.angle == 270 || pin.angle == 90) << "power pins on top and bottom, signals on the sides";
    if (power) {
        // Names starting GND or VSS count as grounds and rise from below at angle 90; every other
        // power pin hangs from the top at 270.
        const bool ground = pin.name.starts_with("GND") || pin.name.starts_with("VSS");
        EXPECT_EQ(pin.angle, ground ? 90 : 270) << "grounds at the bottom, supplies on top";
    }
}

// Down the left side and on down the right, signal names run in natural order, but
// for the pins of a pair, which sit together, P above N.
void expectSidesInNameOrder(const ReadUnit& unit)
{
    // Only shown pins are taken on the left, since a hidden angle 0 pin is an unconnected one
    // inside the body. The right side takes every 180 pin.
    std::vector<const ReadPin*> left, right;
    for (const ReadPin& pin : unit.pins) {
        if (pin.angle == 0 && !pin.hidden)
            left.push_back(&pin);
        if (pin.angle == 180)
            right.push_back(&pin);
    }
    // A larger y is higher, so sorting by descending y reads each side from top to bottom.
    // Appending the right side makes one run, so the last left name must also not come after the
    // first right name.
    const auto downwards = [](const ReadPin* a, const ReadPin* b) { return a->y > b->y; };
    std::sort(left.begin(), left.end(), downwards);
    std::sort(right.begin(), right.end(), downwards);
    left.insert(left.end(), right.begin(), right.end());
    for (std::size_t i = 1; i < left.size(); ++i) {
        // A result of zero or less means the earlier name is not after the later one.
        EXPECT_LE(signalCompare(widen(left[i - 1]->name), widen(left[i]->name)), 0)
            << left[i - 1]->name << " before " << left[i]->name << " in unit " << unit.unit;
    }
}

// Each unit needs a non-empty name, unique in the symbol, and exactly one text that repeats that
// name. The ASSERT ends this function at the first unit without exactly one text.
void expectUnitsNamed(const ReadSymbol& symbol)
{
    std::set<std::string> names;
    for (const ReadUnit& unit : symbol.units) {
        EXPECT_FALSE(unit.name.empty()) << "unit " << unit.unit;
        EXPECT_TRUE(names.insert(unit.name).second) << "two units named " << unit.name;
        ASSERT_EQ(unit.texts.size(), 1u);
        EXPECT_EQ(unit.texts.front().text, unit.name) << "the body says the unit's name";
    }
}

void expectPairsTogether(const ReadSymbol& symbol)
{
    std::map<std::string, const ReadPin*> byName;
    for (const ReadPin* pin : symbol.pins()) {
        if (pin->angle == 0 || pin->angle == 180)
            byName[pin->fullName()] = pin;
    }
    for (const auto& [name, positive] : byName) {
        // Each P or p in a name is tried in turn. For IO_L1P_T0_14 the partner looked for is
        // IO_L1N_T0_14, and a swap that names no pin, as in SPI, is ignored.
        for (std::size_t at = name.find_first_of("Pp"); at != std::string::npos;
             at = name.find_first_of("Pp", at + 1)) {
            std::string partner = name;
            partner[at] = name[at] == 'P' ? 'N' : 'n';
            const auto negative = byName.find(partner);
            if (negative == byName.end())
                continue;
            SCOPED_TRACE(name + " and " + partner);
            EXPECT_EQ(positive->unit, negative->second->unit) << "a pair in one unit";
            EXPECT_EQ(positive->x, negative->second->x) << "a pair on one side";
            // y grows upward, so N must be exactly 100 mil lower than P.
            EXPECT_EQ(positive->y - 100 * kPerMil, negative->second->y) << "N right below P";
        }
    }
}

// The bank a Xilinx-named pin says it is of: IO_L1P_T0_14 and VCCO_14 of bank 14.
std::string xilinxBankOf(const std::string& name)
{
    // Only IO_ and VCCO_ names count. The bank is the text after the last underscore when it is
    // all digits, so VCCO_MIO0_500 gives 500. A trailing underscore or a suffix that is not all
    // digits gives an empty string, meaning no bank.
    const auto last = name.rfind('_');
    const bool named = name.starts_with("IO_") || name.starts_with("VCCO_");
    if (!named || last == std::string::npos || last + 1 == name.size())
        return {};
    const std::string bank = name.substr(last + 1);
    return std::all_of(bank.begin(), bank.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })
        ? bank
        : "";
}

// Gathers the units that hold each bank's pins; one bank's I/O and supply pins must all be in one
// unit.
void expectBanksWithTheirSupplies(const ReadSymbol& symbol)
{
    std::map<std::string, std::set<std::size_t>> unitsOfBank;
    for (const ReadPin* pin : symbol.pins()) {
        if (const std::string bank = xilinxBankOf(pin->fullName()); !bank.empty())
            unitsOfBank[bank].insert(pin->unit);
    }
    for (const auto& [bank, units] : unitsOfBank)
        EXPECT_EQ(units.size(), 1u) << "bank " << bank << " is spread over units";
}

// When every pin is hidden, or there are no pins, every unit would fail, so the check is skipped.
// Otherwise each unit must show at least one pin.
void expectNoUnitOfHiddenPinsOnly(const ReadSymbol& symbol)
{
    const auto pins = symbol.pins();
    if (std::all_of(pins.begin(), pins.end(), [](const ReadPin* pin) { return pin->hidden; }))
        return;
    for (const ReadUnit& unit : symbol.units) {
        EXPECT_TRUE(std::any_of(unit.pins.begin(), unit.pins.end(), [](const ReadPin& pin) { return !pin.hidden; }))
            << "unit " << unit.name << " has hidden pins only";
    }
}

}  // namespace

ConvertedWithSymbol convertWithSymbol(
    const std::string& input, const std::string& pinout, std::size_t maxPins, const SymbolOptions& options)
{
    writeFile(input, pinout);
    RecordingSink sink;
    SymbolPinCollector pins(maxPins);
    ConvertedWithSymbol converted;
    // Conversion fills summary and pins, and writeSymbolLibrary then reads both, so the two calls
    // must run in this order.
    PinoutCsvConverter().Convert(fromUtf8(input), sink, converted.summary, &pins);
    converted.outcome = writeSymbolLibrary(fromUtf8(input), converted.summary, pins, options);
    converted.csv = readFile(input + ".csv");
    // Any outcome other than Written leaves library empty.
    if (converted.outcome.status == SymbolLibraryOutcome::Status::Written)
        converted.library = readFile(input + ".kicad_sym");
    return converted;
}

// The first line is the header and is skipped. A trailing carriage return is removed so CRLF line
// ends do not reach the last field. Any other line must have six fields with the first starting
// Gate-, or runtime_error names the line; a blank line, parsed as one empty field, throws too.
std::vector<CsvPin> csvPins(const std::string& csv)
{
    std::vector<CsvPin> pins;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto fields = csvFields(line);
        if (fields.size() != 6 || !fields[0].starts_with("Gate-"))
            throw std::runtime_error("not a CSV row: " + line);
        pins.push_back(CsvPin{fields[0].substr(5), fields[1], fields[2]});
    }
    return pins;
}

void expectCsvPinsOnce(const std::vector<CsvPin>& csv, const ReadSymbol& symbol)
{
    std::map<std::string, std::vector<const ReadPin*>> byNumber;
    for (const ReadPin* pin : symbol.pins())
        byNumber[pin->number].push_back(pin);
    EXPECT_EQ(symbol.pins().size(), csv.size());
    // Lead numbers P1..Pn are the footprint's pads 1..n.
    const bool leaded = !csv.empty() && std::all_of(csv.begin(), csv.end(), [](const CsvPin& row) {
        return row.number.size() > 1 && (row.number[0] == 'P' || row.number[0] == 'p')
            && row.number.find_first_not_of("0123456789", 1) == std::string::npos;
    });
    for (const CsvPin& row : csv) {
        const std::string number = leaded ? row.number.substr(1) : row.number;
        const auto found = byNumber.find(number);
        // A missing or repeated number is reported with its count and skipped, so the name check
        // never reads an empty vector.
        if (found == byNumber.end() || found->second.size() != 1) {
            ADD_FAILURE() << "pin number " << number << " is in the symbol "
                          << (found == byNumber.end() ? 0 : found->second.size()) << " times";
            continue;
        }
        // Blanks and tabs are trimmed from both ends, so " GND \t" gives GND. An empty or
        // all-blank name is expected as ~ in the symbol.
        const auto first = row.name.find_first_not_of(" \t");
        const std::string name =
            first == std::string::npos ? "" : row.name.substr(first, row.name.find_last_not_of(" \t") + 1 - first);
        EXPECT_EQ(found->second.front()->fullName(), name.empty() ? "~" : name) << "pin " << number;
    }
    // Units must be stored numbered 1, 2, 3 and so on in order.
    for (std::size_t i = 0; i < symbol.units.size(); ++i)
        EXPECT_EQ(symbol.units[i].unit, i + 1);
}

void expectCsvPinsInTheUnitsOfTheirGroups(const std::vector<CsvPin>& csv, const ReadSymbol& symbol)
{
    expectCsvPinsOnce(csv, symbol);
    std::map<std::string, const ReadPin*> byNumber;
    for (const ReadPin* pin : symbol.pins())
        byNumber[pin->number] = pin;
    // unit goes up each time a non-empty group differs from the last one seen. Rows with an empty
    // group stay in the current unit, and rows before any group go to unit 1 through the max.
    // Groups '', A, A, B give units 1, 1, 1, 2, and a group that recurs, as in A, B, A, counts as
    // a third unit.
    std::size_t unit = 0;
    std::string group;
    for (const CsvPin& row : csv) {
        if (!row.group.empty() && row.group != group) {
            group = row.group;
            ++unit;
        }
        // Looked up by the CSV number as written; a number that is not found is skipped here.
        if (const auto found = byNumber.find(row.number); found != byNumber.end()) {
            EXPECT_EQ(found->second->unit, std::max<std::size_t>(unit, 1)) << "pin " << row.number;
        }
    }
    EXPECT_EQ(symbol.units.size(), std::max<std::size_t>(unit, 1));
}

void expectUnitsByStructure(const ReadSymbol& symbol)
{
    SCOPED_TRACE("symbol " + symbol.name);
    expectUnitsNamed(symbol);
    expectNoUnitOfHiddenPinsOnly(symbol);
    expectPairsTogether(symbol);
    expectBanksWithTheirSupplies(symbol);
    // Stacked pins show as one: a unit is split by the pins it shows, and never so
    // that a piece shows a single pin.
    std::map<std::string, std::vector<std::size_t>> shownBySplit;
    for (const ReadUnit& unit : symbol.units) {
        // The kind is the unit name up to its first space, or the whole name if it has none.
        const std::string kind = unit.name.substr(0, unit.name.find(' '));
        // Only Power and GND units are counted. Each shows at most 100 pins, and when a kind spans
        // more than one unit, the smallest must show two or more.
        if (kind == "Power" || kind == "GND") {
            const auto shown = static_cast<std::size_t>(
                std::count_if(unit.pins.begin(), unit.pins.end(), [](const ReadPin& pin) { return !pin.hidden; }));
            EXPECT_LE(shown, 100u) << unit.name;
            shownBySplit[kind].push_back(shown);
        }
    }
    for (const auto& [kind, shown] : shownBySplit) {
        if (shown.size() > 1) {
            EXPECT_GE(*std::min_element(shown.begin(), shown.end()), 2u) << kind << " split to a unit of one pin";
        }
    }
}

void expectLibraryConventions(const ReadSymbol& symbol)
{
    SCOPED_TRACE("symbol " + symbol.name);
    // The pin name offset must be 20 mil.
    EXPECT_EQ(symbol.pinNameOffset, 20 * kPerMil);
    for (const auto& [key, field] : symbol.fields) {
        EXPECT_EQ(field.size, kText) << key;
        // Shown fields sit beside the first unit's body, off it but not far off.
        if (!field.hidden && !symbol.units.empty()) {
            const ReadUnit& first = symbol.units.front();
            // dx and dy are how far the field lies outside the first body horizontally and
            // vertically, and zero within its span. A field 50 mil above the top, between left and
            // right, gives dx 0 and dy 50 mil and passes both checks.
            const long long dx = std::max({first.left - field.x, field.x - first.right, 0LL});
            const long long dy = std::max({field.y - first.top, first.bottom - field.y, 0LL});
            EXPECT_TRUE(dx > 0 || dy > 0) << key << " lies on the body";
            // The larger of the two gaps must be at most 150 mil.
            EXPECT_LE(std::max(dx, dy), 150 * kPerMil) << key << " lies away from the body";
        }
    }
    for (const ReadUnit& unit : symbol.units) {
        SCOPED_TRACE("unit " + std::to_string(unit.unit));
        // Each unit draws exactly one rectangle. Otherwise the ASSERT leaves this function,
        // skipping the later units.
        ASSERT_EQ(unit.rectangles, 1u);
        // left equal to minus right and top equal to minus bottom centre the body on (0, 0); with
        // left below 0 and top above 0 the box is neither empty nor inverted.
        EXPECT_EQ(unit.left, -unit.right) << "body centred on the origin";
        EXPECT_EQ(unit.top, -unit.bottom) << "body centred on the origin";
        EXPECT_TRUE(unit.left < 0 && unit.top > 0);
        EXPECT_EQ(unit.fill, "background");
        EXPECT_EQ(unit.outline, 10 * kPerMil);
        ASSERT_EQ(unit.texts.size(), 1u) << "a label saying what the group is";
        EXPECT_FALSE(unit.texts.front().text.empty());
        EXPECT_EQ(unit.texts.front().size, kText);
        // The label lies vertically within the body.
        EXPECT_TRUE(unit.texts.front().y < unit.top && unit.texts.front().y > unit.bottom);
        // Pins are checked one at a time, then as stacks, then in order down each side.
        for (const ReadPin& pin : unit.pins)
            expectPinPlaced(unit, pin);
        expectStacksSound(unit);
        expectSidesInNameOrder(unit);
    }
}

}  // namespace kelvane::test
