#include "SymbolLibraryText.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "NaturalOrder.h"
#include "PadNumbers.h"
#include "PartFamily.h"
#include "SExpressionWriter.h"
#include "UnitDivision.h"
#include "VendorProfile.h"
#include "UnitLayout.h"
#include "VendorPinKinds.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

// The first version that names units, and the last before it, which KiCad 6 reads.
constexpr std::string_view kFormatVersion = "20220914";
constexpr std::string_view kKicad6FormatVersion = "20211014";
constexpr std::string_view kGenerator = "kelvane";
constexpr int kOutlineMils = 10;

enum class Justify { Center, Left, Right };

// What (effects ...) holds: text set at the symbol's one text size.
auto textEffects(SExpressionWriter& out, Justify justify = Justify::Center, bool hidden = false)
{
    return [&out, justify, hidden] {
        out.list("font", [&] { out.list("size", Mils{kTextMils}, Mils{kTextMils}); });
        if (justify != Justify::Center)
            out.list("justify", justify == Justify::Left ? "left" : "right");
        if (hidden)
            out.atom("hide");
    };
}

struct Field {
    std::u16string_view key;
    std::u16string value;
    int x = 0;
    int y = 0;
    Justify justify = Justify::Center;
    bool hidden = true;
};

// The format's own files put the effects of a property or text on a line of their own.
void property(SExpressionWriter& out, int id, const Field& field)
{
    out.block("property", field.key, field.value, [&] {
        out.list("id", id);
        out.list("at", Mils{field.x}, Mils{field.y}, 0);
        out.block("effects", textEffects(out, field.justify, field.hidden));
    });
}

// What a schematic may show instead of a pin's name: the whole name when it is
// shown cut short, and each further function joined to it by "/" (IO/DIFFIO_L3p/DQ1L
// may be shown as DIFFIO_L3p or DQ1L alone), where names are so joined.
std::vector<std::u16string_view> alternatesOf(std::u16string_view full, std::u16string_view shown, bool joined)
{
    std::vector<std::u16string_view> alternates;
    const auto add = [&](std::u16string_view name) {
        if (!name.empty() && name != shown && std::find(alternates.begin(), alternates.end(), name) == alternates.end())
            alternates.push_back(name);
    };
    if (shown.size() < full.size())
        add(full);
    for (std::size_t slash = joined ? full.find(u'/') : full.npos; slash != std::u16string_view::npos;) {
        const std::size_t end = full.find(u'/', slash + 1);
        add(full.substr(slash + 1, end == std::u16string_view::npos ? end : end - slash - 1));
        slash = end;
    }
    return alternates;
}

void pin(SExpressionWriter& out, const PlacedPin& placed, int length, bool joined)
{
    // An empty name is written as the format's own mark for none.
    const std::u16string_view full = placed.pin->name;
    const std::u16string_view shown = full.empty() ? u"~" : shownPinName(full);
    const auto effects = [&] { out.list("effects", textEffects(out)); };
    out.block("pin", typeToken(placed.type), "line", [&] {
        out.list("at", Mils{placed.x}, Mils{placed.y}, placed.angle);
        out.list("length", Mils{length});
        if (placed.hidden)
            out.atom("hide");
        out.block("name", shown, effects);
        out.block("number", placed.pin->number, effects);
        for (const std::u16string_view alternate : alternatesOf(full, shown, joined))
            out.block("alternate", alternate, typeToken(placed.type), "line");
    });
}

void body(SExpressionWriter& out, const UnitGeometry& unit, std::u16string_view label)
{
    out.block("rectangle", [&] {
        out.list("start", Mils{-unit.halfWidth}, Mils{unit.halfHeight});
        out.list("end", Mils{unit.halfWidth}, Mils{-unit.halfHeight});
        out.block("stroke", [&] {
            out.list("width", Mils{kOutlineMils});
            out.list("type", "default");
            out.list("color", 0, 0, 0, 0);
        });
        out.block("fill", [&] { out.list("type", "background"); });
    });
    out.block("text", label, [&] {
        out.list("at", Mils{0}, Mils{unit.labelY}, 0);
        out.block("effects", textEffects(out));
    });
}

struct LaidOutUnit {
    std::u16string name;
    UnitGeometry geometry;
};

// Units are numbered from 1, each in the one body style; the body shows the unit's
// name too, for a schematic that doesn't.
void unitSymbol(SExpressionWriter& out, const SymbolName& name, std::size_t number, const LaidOutUnit& unit,
    int pinLength, bool named, bool joined)
{
    out.block("symbol", name.name + u"_" + fromLatin1(std::to_string(number)) + u"_1", [&] {
        if (named)
            out.list("unit_name", unit.name);
        body(out, unit.geometry, unit.name);
        for (const PlacedPin& placed : unit.geometry.pins)
            pin(out, placed, pinLength, joined);
    });
}

// Keywords may not hold punctuation.
std::u16string keywordsFor(const PartFamily& family)
{
    std::u16string keywords = u"FPGA ";
    keywords += family.vendor;
    if (!family.name.empty())
        keywords.append(u" ").append(family.name);
    std::replace_if(
        keywords.begin(), keywords.end(),
        [](char16_t c) { return std::u16string_view(u",:;?!<>.").find(c) != std::u16string_view::npos; }, u' ');
    return keywords;
}

std::u16string descriptionFor(const SymbolName& name, const PartFamily& family)
{
    std::u16string description = std::u16string(family.vendor) + u" ";
    if (!family.name.empty())
        description += std::u16string(family.name) + u" ";
    description += u"FPGA " + name.part;
    if (!name.logic.empty())
        description += u", " + std::u16string(name.logic);
    if (!name.package.empty())
        description += u", " + (name.packageLabel.empty() ? name.package : name.packageLabel) + u" package";
    return description;
}

// What the fields tell of the part.
struct PartText {
    const SymbolName& name;
    PartFamily family;
    std::u16string_view sourceFile;
    std::u16string_view datasheet;  // empty for the family's document
};

// The pins, typed; the names no type rule knows go to untyped.
std::vector<UnitPin> typedPins(
    const std::vector<CollectedPin>& pins, Vendor vendor, std::vector<std::u16string>& untyped)
{
    std::vector<UnitPin> typed;
    typed.reserve(pins.size());
    for (const CollectedPin& collected : pins) {
        const PinClass kind = classifyPin(collected.name, collected.kind, vendor);
        if (kind.rule.empty())
            untyped.push_back(collected.name);
        typed.push_back(UnitPin{&collected, kind});
    }
    return typed;
}

std::size_t longestNumber(const std::vector<CollectedPin>& pins)
{
    std::size_t longest = 0;
    for (const CollectedPin& pin : pins)
        longest = std::max(longest, pin.number.size());
    return longest;
}

std::vector<LaidOutUnit> layOutUnits(const std::vector<SymbolUnit>& divided, int pinLength)
{
    std::vector<LaidOutUnit> units;
    units.reserve(divided.size());
    for (const SymbolUnit& unit : divided)
        units.push_back(LaidOutUnit{unit.name, layOutUnit(unit.pins, unit.name, pinLength)});
    return units;
}

// Where the first unit's pins leave room for the fields: left of its leftmost supply
// on top, right of its rightmost ground below.
struct FieldRoom {
    int halfWidth = 0;
    int top = 0;
    std::optional<int> leftmostSupply;
    std::optional<int> rightmostGround;
};

FieldRoom fieldRoom(const UnitGeometry& unit)
{
    FieldRoom room;
    room.halfWidth = unit.halfWidth;
    room.top = unit.halfHeight;
    for (const PlacedPin& placed : unit.pins) {
        if (placed.angle == 270)
            room.leftmostSupply = std::min(room.leftmostSupply.value_or(placed.x), placed.x);
        if (placed.angle == 90)
            room.rightmostGround = std::max(room.rightmostGround.value_or(placed.x), placed.x);
    }
    return room;
}

// The fields are the symbol's, drawn at one place for every unit; they go beside
// the first unit, the one placed first and the one a librarian's checks measure:
// reference and value just above its top left corner, or left of its supply pins,
// and the footprint below it, right of its ground pins. A larger unit may take
// them onto its body, where a schematic moves them as it does any field.
std::vector<Field> fieldsFor(const std::vector<LaidOutUnit>& units, const PartText& part)
{
    const SymbolName& name = part.name;
    const FieldRoom room = units.empty() ? FieldRoom{} : fieldRoom(units.front().geometry);
    const int top = room.top;
    const int fieldX = room.leftmostSupply ? *room.leftmostSupply - kGridMils : -room.halfWidth;
    const Justify fieldJustify = room.leftmostSupply ? Justify::Right : Justify::Left;
    const int footprintX = room.rightmostGround ? *room.rightmostGround + kGridMils / 2 : 0;
    const Justify footprintJustify = room.rightmostGround ? Justify::Left : Justify::Center;
    return {
        Field{u"Reference", u"U", fieldX, top + 125, fieldJustify, false},
        Field{u"Value", name.name, fieldX, top + kTextMils, fieldJustify, false},
        Field{u"Footprint", std::u16string(name.footprint), footprintX, -top - kTextMils, footprintJustify},
        Field{u"Datasheet", std::u16string(part.datasheet.empty() ? part.family.document : part.datasheet)},
        // Present, the units are not interchangeable.
        Field{u"ki_locked", u""},
        Field{u"ki_keywords", keywordsFor(part.family)},
        Field{u"ki_description", descriptionFor(name, part.family)},
        Field{u"ki_fp_filters", name.footprintFilter},
    };
}

// A symbol ready to be written: its units laid out and its fields placed.
struct LaidOutSymbol {
    SymbolName name;
    std::vector<Field> fields;
    std::vector<LaidOutUnit> units;
    int pinLength;
    // Whether a name's "/" joins further functions; a Xilinx name's is its own (NOPAD/UNCONNECTED).
    bool joinedNames;
    // The pins renumbered for the footprint, which the units point into; null when
    // they point into the pins collected.
    std::unique_ptr<const std::vector<CollectedPin>> renumbered;
};

LaidOutSymbol layOutSymbol(const SymbolPart& part, std::u16string_view sourceFile, Vendor vendor,
    const SymbolOptions& options, std::vector<std::u16string>& untyped)
{
    std::optional<std::vector<CollectedPin>> padNumbered = withPadNumbers(*part.pins);
    auto renumbered =
        padNumbered ? std::make_unique<const std::vector<CollectedPin>>(std::move(*padNumbered)) : nullptr;
    const std::vector<CollectedPin>& collected = renumbered ? *renumbered : *part.pins;
    const std::vector<UnitPin> pins = typedPins(collected, vendor, untyped);
    const int pinLength = pinLengthFor(longestNumber(collected));
    std::vector<LaidOutUnit> laidOut = layOutUnits(divideIntoUnits(pins, vendor, options.units), pinLength);
    std::vector<Field> fields =
        fieldsFor(laidOut, PartText{part.name, partFamily(part.name.part, vendor), sourceFile, options.datasheet});
    return LaidOutSymbol{
        part.name, std::move(fields), std::move(laidOut), pinLength, vendor->joinedPinNames, std::move(renumbered)};
}

void symbolBlock(SExpressionWriter& out, const LaidOutSymbol& symbol, bool unitsNamed)
{
    out.block("symbol", symbol.name.name, [&] {
        out.list("pin_names", [&] { out.list("offset", Mils{kPinNameOffsetMils}); });
        out.list("in_bom", "yes");
        out.list("on_board", "yes");
        for (std::size_t id = 0; id < symbol.fields.size(); ++id)
            property(out, static_cast<int>(id), symbol.fields[id]);
        for (std::size_t unit = 0; unit < symbol.units.size(); ++unit)
            unitSymbol(
                out, symbol.name, unit + 1, symbol.units[unit], symbol.pinLength, unitsNamed, symbol.joinedNames);
    });
}

std::string libraryText(const std::vector<LaidOutSymbol>& symbols, bool kicad6)
{
    SExpressionWriter out;
    out.block("kicad_symbol_lib", [&] {
        out.list("version", kicad6 ? kKicad6FormatVersion : kFormatVersion);
        out.list("generator", kGenerator);
        for (const LaidOutSymbol& symbol : symbols)
            symbolBlock(out, symbol, !kicad6);
    });
    return out.take();
}

}  // namespace

SymbolLibraryText makeSymbolLibraryText(const std::vector<CollectedPin>& pins, const SymbolName& name,
    std::u16string_view sourceFile, const SymbolOptions& options)
{
    return makeSymbolLibraryText({SymbolPart{&pins, name}}, sourceFile, kPlainVendor, options);
}

SymbolLibraryText makeSymbolLibraryText(
    const std::vector<SymbolPart>& symbols, std::u16string_view sourceFile, Vendor vendor, const SymbolOptions& options)
{
    SymbolLibraryText library;
    std::vector<LaidOutSymbol> laidOut;
    for (const SymbolPart& part : symbols) {
        laidOut.push_back(layOutSymbol(part, sourceFile, vendor, options, library.untypedNames));
        library.units += laidOut.back().units.size();
    }
    std::sort(library.untypedNames.begin(), library.untypedNames.end(), naturalLess);
    library.untypedNames.erase(
        std::unique(library.untypedNames.begin(), library.untypedNames.end()), library.untypedNames.end());
    library.text = libraryText(laidOut, options.kicad6);
    return library;
}

}  // namespace kelvane
