#include "UnitDivision.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "BankNaming.h"
#include "NaturalOrder.h"
#include "UnitLabel.h"
#include "VendorProfile.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

// In the order the units follow one another.
enum class Section { Bank, Transceiver, Processor, Config, Power, Ground, Hidden };

std::u16string upperName(const UnitPin& pin)
{
    return fromLatin1(upperAscii(pin.pin->name));
}

// The bank a pin belongs to, as its row says or, for supplies and references that
// rows leave without one, as its name says.
std::u16string bankOf(const UnitPin& pin, Vendor vendor)
{
    return vendor->banks.bankOf(pin.pin->groupKey, upperName(pin));
}

bool isConfiguration(const UnitPin& pin)
{
    return pin.kind.rule.starts_with("configuration");
}

bool isTransceiverLane(const UnitPin& pin)
{
    return pin.kind.rule == "transceiver receive" || pin.kind.rule == "transceiver transmit";
}

// What a bank's pins say it is.
struct BankTraits {
    std::u16string processor;  // PS, PMC, LPD or HPS; empty for a bank of the fabric
    bool transceiver = false;
    bool signals = false;  // has a signal pin of its own, not only supplies
};

using Banks = std::map<std::u16string, BankTraits>;

void noteBank(BankTraits& traits, const UnitPin& pin, Vendor vendor)
{
    const std::u16string& key = pin.pin->groupKey;
    const BankNaming& banks = vendor->banks;
    const std::u16string upper = upperName(pin);
    const std::u16string word = banks.processorOf(key, upper);
    if (traits.processor.empty())
        traits.processor = word;
    traits.transceiver = traits.transceiver || isTransceiverLane(pin)
        || (banks.transceiverPin && banks.transceiverPin(key, upper, pin.kind.place));
    traits.signals = traits.signals || (pin.kind.place == PinPlace::Side && !isConfiguration(pin));
}

bool isConfigBank(std::u16string_view bank, Vendor vendor)
{
    const std::u16string_view configBank = vendor->banks.configBank;
    return !configBank.empty() && bank == configBank;
}

Section sectionOf(const UnitPin& pin, const std::u16string& bank, const BankTraits* traits, Vendor vendor)
{
    if (pin.kind.place == PinPlace::Inside)
        return Section::Hidden;
    if (pin.kind.place == PinPlace::Bottom)
        return Section::Ground;
    if (traits && !traits->processor.empty())
        return Section::Processor;
    if (isConfiguration(pin) || isConfigBank(bank, vendor))
        return Section::Config;
    if (traits && traits->signals)
        return traits->transceiver ? Section::Transceiver : Section::Bank;
    return pin.kind.place == PinPlace::Top ? Section::Power : Section::Config;
}

struct UnitKey {
    Section section;
    std::u16string bank;

    bool operator<(const UnitKey& other) const
    {
        if (section != other.section)
            return section < other.section;
        return naturalLess(bank, other.bank);
    }
};

using Sections = std::map<UnitKey, std::vector<UnitPin>>;

Sections sectionsOf(const std::vector<UnitPin>& pins, Vendor vendor)
{
    std::vector<std::u16string> bankOfPin;
    Banks banks;
    for (const UnitPin& pin : pins) {
        bankOfPin.push_back(bankOf(pin, vendor));
        if (!bankOfPin.back().empty())
            noteBank(banks[bankOfPin.back()], pin, vendor);
    }
    Sections sections;
    for (std::size_t i = 0; i < pins.size(); ++i) {
        const auto found = banks.find(bankOfPin[i]);
        const Section section =
            sectionOf(pins[i], bankOfPin[i], found == banks.end() ? nullptr : &found->second, vendor);
        const bool byBank =
            section == Section::Bank || section == Section::Transceiver || section == Section::Processor;
        sections[UnitKey{section, byBank ? bankOfPin[i] : u""}].push_back(pins[i]);
    }
    return sections;
}

std::u16string bankUnitName(const UnitKey& key, const std::vector<UnitPin>& pins, Vendor vendor)
{
    if (key.section == Section::Bank)
        return u"Bank " + key.bank;
    return vendor->banks.blockName(
        key.section == Section::Transceiver, key.section == Section::Processor, key.bank, pins);
}

void sortIntoStacks(std::vector<UnitPin>& pins)
{
    std::stable_sort(pins.begin(), pins.end(), [](const UnitPin& a, const UnitPin& b) {
        if (const int names = naturalCompare(a.pin->name, b.pin->name))
            return names < 0;
        return naturalLess(a.pin->number, b.pin->number);
    });
}

// Where each name's pins start, once sorted: the pins of a name are stacked on
// one spot and show as one.
std::vector<std::size_t> stackStartsOf(const std::vector<UnitPin>& pins)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < pins.size(); ++i) {
        if (i == 0 || pins[i].pin->name != pins[i - 1].pin->name)
            starts.push_back(i);
    }
    return starts;
}

// Power or ground pins, sorted into stacks, in units of at most
// kMostPowerPinsPerUnit visible pins. The names are shared out evenly, so that no
// unit is left with a name or two: "GND", "GND 2", ...
void addSplit(std::vector<SymbolUnit>& units, std::u16string_view name, const std::vector<UnitPin>& pins,
    const std::vector<std::size_t>& stackStarts)
{
    const std::size_t stacks = stackStarts.size();
    const std::size_t count = std::max<std::size_t>(1, (stacks + kMostPowerPinsPerUnit - 1) / kMostPowerPinsPerUnit);
    for (std::size_t part = 0; part < count; ++part) {
        const std::size_t firstStack = stacks * part / count;
        const std::size_t endStack = stacks * (part + 1) / count;
        const auto from = pins.begin() + static_cast<std::ptrdiff_t>(stacks == 0 ? 0 : stackStarts[firstStack]);
        const auto to =
            endStack < stacks ? pins.begin() + static_cast<std::ptrdiff_t>(stackStarts[endStack]) : pins.end();
        const std::u16string numbered =
            part == 0 ? std::u16string(name) : std::u16string(name) + u" " + fromLatin1(std::to_string(part + 1));
        units.push_back(SymbolUnit{numbered, std::vector<UnitPin>(from, to)});
    }
}

// Supplies on top and grounds at the bottom of one unit, "Power", where the two
// show no more than a unit's worth, as most parts' do; else units of each. A
// ground that shows as a single stack joins the last supplies' unit rather than
// stand alone.
void addPowerAndGround(std::vector<SymbolUnit>& units, std::vector<UnitPin> power, std::vector<UnitPin> ground)
{
    sortIntoStacks(power);
    sortIntoStacks(ground);
    const std::vector<std::size_t> powerStarts = stackStartsOf(power);
    const std::vector<std::size_t> groundStarts = stackStartsOf(ground);
    const std::size_t powerStacks = powerStarts.size();
    const std::size_t groundStacks = groundStarts.size();
    if (power.empty() || (powerStacks + groundStacks > kMostPowerPinsPerUnit && groundStacks > 1)) {
        if (!power.empty())
            addSplit(units, u"Power", power, powerStarts);
        if (!ground.empty())
            addSplit(units, u"GND", ground, groundStarts);
        return;
    }
    addSplit(units, u"Power", power, powerStarts);
    units.back().pins.insert(units.back().pins.end(), ground.begin(), ground.end());
}

// Unconnected pins are hidden in the configuration unit, else the first of power,
// ground or any other; a part of nothing else gets a unit of its own.
void addHidden(std::vector<SymbolUnit>& units, const std::vector<UnitPin>& hidden)
{
    if (hidden.empty())
        return;
    if (units.empty()) {
        units.push_back(SymbolUnit{u"NC", hidden});
        return;
    }
    auto host = units.begin();
    for (std::u16string_view name : {u"Config", u"Power", u"GND"}) {
        const auto found =
            std::find_if(units.begin(), units.end(), [&](const SymbolUnit& unit) { return unit.name == name; });
        if (found != units.end()) {
            host = found;
            break;
        }
    }
    host->pins.insert(host->pins.end(), hidden.begin(), hidden.end());
}

std::vector<SymbolUnit> byStructure(const std::vector<UnitPin>& pins, Vendor vendor)
{
    Sections sections = sectionsOf(pins, vendor);
    std::vector<SymbolUnit> units;
    std::vector<UnitPin> power, ground, hidden;
    for (auto& [key, sectionPins] : sections) {
        switch (key.section) {
        case Section::Bank:
        case Section::Transceiver:
        case Section::Processor:
            units.push_back(SymbolUnit{bankUnitName(key, sectionPins, vendor), std::move(sectionPins)});
            break;
        case Section::Config:
            units.push_back(SymbolUnit{u"Config", std::move(sectionPins)});
            break;
        case Section::Power:
            power = std::move(sectionPins);
            break;
        case Section::Ground:
            ground = std::move(sectionPins);
            break;
        case Section::Hidden:
            hidden = std::move(sectionPins);
            break;
        }
    }
    addPowerAndGround(units, std::move(power), std::move(ground));
    addHidden(units, hidden);
    return units;
}

std::vector<SymbolUnit> byGroups(const std::vector<UnitPin>& pins)
{
    std::vector<SymbolUnit> units;
    for (const UnitPin& pin : pins) {
        if (units.size() < pin.pin->unit)
            units.resize(pin.pin->unit);
        units[pin.pin->unit - 1].pins.push_back(pin);
    }
    for (SymbolUnit& unit : units)
        unit.name = unitLabel(unit.pins);
    return units;
}

}  // namespace

std::vector<SymbolUnit> divideIntoUnits(const std::vector<UnitPin>& pins, Vendor vendor, UnitDivision division)
{
    return division == UnitDivision::Groups ? byGroups(pins) : byStructure(pins, vendor);
}

}  // namespace kelvane
