#include "SymbolLibraryText.h"

#include <algorithm>
#include <optional>

#include "NaturalOrder.h"
#include "SExpressionWriter.h"
#include "UnitLabel.h"
#include "UnitLayout.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

constexpr std::string_view kFormatVersion = "20211014";
constexpr std::string_view kGenerator = "kelvane";
constexpr int kOutlineMils = 10;

enum class Justify { Center, Left, Right };

// Text set at the symbol's one text size; on a line of its own where a property or
// text is the format's own files put it there.
void effects(SExpressionWriter& out, Justify justify = Justify::Center, bool hidden = false, bool ownLine = false)
{
    if (ownLine)
        out.open("effects");
    else
        out.openInline("effects");
    out.openInline("font");
    out.openInline("size");
    out.mils(kTextMils);
    out.mils(kTextMils);
    out.close();
    out.close();
    if (justify != Justify::Center) {
        out.openInline("justify");
        out.word(justify == Justify::Left ? "left" : "right");
        out.close();
    }
    if (hidden)
        out.word("hide");
    out.close();
}

void at(SExpressionWriter& out, int x, int y, int angle)
{
    out.openInline("at");
    out.mils(x);
    out.mils(y);
    out.word(std::to_string(angle));
    out.close();
}

struct Field {
    std::string_view key;
    std::u16string value;
    int x = 0;
    int y = 0;
    Justify justify = Justify::Center;
    bool hidden = true;
};

void property(SExpressionWriter& out, int id, const Field& field)
{
    out.open("property");
    out.string(fromLatin1(field.key));
    out.string(field.value);
    out.openInline("id");
    out.word(std::to_string(id));
    out.close();
    at(out, field.x, field.y, 0);
    effects(out, field.justify, field.hidden, true);
    out.close();
}

void pin(SExpressionWriter& out, const PlacedPin& placed, int length)
{
    out.open("pin");
    out.word(typeToken(placed.type));
    out.word("line");
    at(out, placed.x, placed.y, placed.angle);
    out.openInline("length");
    out.mils(length);
    out.close();
    if (placed.hidden)
        out.word("hide");
    out.open("name");
    // An empty name is written as the format's own mark for none.
    out.string(placed.pin->name.empty() ? u"~" : std::u16string_view(placed.pin->name));
    effects(out);
    out.close();
    out.open("number");
    out.string(placed.pin->number);
    effects(out);
    out.close();
    out.close();
}

void body(SExpressionWriter& out, const UnitGeometry& unit, std::u16string_view label)
{
    out.open("rectangle");
    out.openInline("start");
    out.mils(-unit.halfWidth);
    out.mils(unit.halfHeight);
    out.close();
    out.openInline("end");
    out.mils(unit.halfWidth);
    out.mils(-unit.halfHeight);
    out.close();
    out.open("stroke");
    out.openInline("width");
    out.mils(kOutlineMils);
    out.close();
    out.openInline("type");
    out.word("default");
    out.close();
    out.openInline("color");
    out.word("0 0 0 0");
    out.close();
    out.close();
    out.open("fill");
    out.openInline("type");
    out.word("background");
    out.close();
    out.close();
    out.close();

    out.open("text");
    out.string(label);
    at(out, 0, unit.labelY, 0);
    effects(out, Justify::Center, false, true);
    out.close();
}

// Keywords may not hold punctuation.
std::u16string keywordsFor(const SymbolName& name)
{
    std::u16string keywords = u"FPGA " + name.part;
    if (!name.package.empty())
        keywords += u" " + name.package;
    std::replace_if(
        keywords.begin(), keywords.end(), [](char16_t c) { return std::u16string_view(u",:;?!<>.").find(c) != std::u16string_view::npos; },
        u' ');
    return keywords;
}

std::u16string descriptionFor(const SymbolName& name, std::u16string_view sourceFile)
{
    std::u16string description = u"FPGA " + name.part;
    if (!name.package.empty())
        description += u" in package " + name.package;
    return description + u", pins from " + std::u16string(sourceFile);
}

}  // namespace

SymbolLibraryText makeSymbolLibraryText(const std::vector<CollectedPin>& pins, std::size_t units,
    const SymbolName& name, std::u16string_view sourceFile)
{
    SymbolLibraryText library;

    std::vector<std::vector<UnitPin>> unitPins(units);
    std::size_t longestNumber = 0;
    for (const CollectedPin& collected : pins) {
        const PinClass kind = classifyPin(collected.name);
        if (kind.rule.empty())
            library.untypedNames.push_back(collected.name);
        unitPins[collected.unit - 1].push_back(UnitPin{&collected, kind});
        longestNumber = std::max(longestNumber, collected.number.size());
    }
    std::sort(library.untypedNames.begin(), library.untypedNames.end(), naturalLess);
    library.untypedNames.erase(std::unique(library.untypedNames.begin(), library.untypedNames.end()),
        library.untypedNames.end());

    const int pinLength = pinLengthFor(longestNumber);
    std::vector<UnitGeometry> geometry;
    std::vector<std::u16string> labels;
    geometry.reserve(units);
    for (const auto& unit : unitPins) {
        labels.push_back(unitLabel(unit));
        geometry.push_back(layOutUnit(unit, labels.back(), pinLength));
    }

    // Every unit shows the same fields at the same place: reference and value above
    // the tallest body, left of any supply pin, and the footprint below it, right of
    // any ground pin, so that they clear every unit.
    int top = 0;
    std::optional<int> leftmostSupply, rightmostGround;
    for (const UnitGeometry& unit : geometry) {
        top = std::max(top, unit.halfHeight);
        for (const PlacedPin& placed : unit.pins) {
            if (placed.angle == 270)
                leftmostSupply = std::min(leftmostSupply.value_or(placed.x), placed.x);
            if (placed.angle == 90)
                rightmostGround = std::max(rightmostGround.value_or(placed.x), placed.x);
        }
    }
    const int fieldX = leftmostSupply ? *leftmostSupply - kGridMils : 0;
    const Justify fieldJustify = leftmostSupply ? Justify::Right : Justify::Center;
    const std::vector<Field> fields{
        Field{"Reference", u"U", fieldX, top + 125, fieldJustify, false},
        Field{"Value", name.name, fieldX, top + kTextMils, fieldJustify, false},
        Field{"Footprint", u"", rightmostGround ? *rightmostGround + kGridMils / 2 : 0, -top - kTextMils,
            rightmostGround ? Justify::Left : Justify::Center},
        Field{"Datasheet", u""},
        // Present, the units are not interchangeable.
        Field{"ki_locked", u""},
        Field{"ki_keywords", keywordsFor(name)},
        Field{"ki_description", descriptionFor(name, sourceFile)},
        Field{"ki_fp_filters", name.package.empty() ? u"" : footprintFilterFor(name.package)},
    };

    SExpressionWriter out;
    out.open("kicad_symbol_lib");
    out.openInline("version");
    out.word(kFormatVersion);
    out.close();
    out.openInline("generator");
    out.word(kGenerator);
    out.close();

    out.open("symbol");
    out.string(name.name);
    out.openInline("pin_names");
    out.openInline("offset");
    out.mils(kPinNameOffsetMils);
    out.close();
    out.close();
    out.openInline("in_bom");
    out.word("yes");
    out.close();
    out.openInline("on_board");
    out.word("yes");
    out.close();
    for (std::size_t id = 0; id < fields.size(); ++id)
        property(out, static_cast<int>(id), fields[id]);

    for (std::size_t unit = 0; unit < units; ++unit) {
        out.open("symbol");
        out.string(name.name + u"_" + fromLatin1(std::to_string(unit + 1)) + u"_1");
        body(out, geometry[unit], labels[unit]);
        for (const PlacedPin& placed : geometry[unit].pins)
            pin(out, placed, pinLength);
        out.close();
    }
    out.close();
    out.close();
    library.text = out.take();
    return library;
}

}  // namespace kelvane
