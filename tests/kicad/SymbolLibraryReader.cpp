/*
 * Parses a written .kicad_sym text back into the plain Read structures that tests compare against.
 * readSymbolLibrary reads the S-expression tree, checks the root keyword, and passes each
 * top-level symbol to symbolFrom. symbolFrom reads flags and properties and passes each nested
 * symbol to unitFrom, which reads the body rectangle, texts and pins, the pins through pinFrom.
 * Malformed numbers throw from std::stoi or std::stoul, and broken shape rules the writer keeps,
 * such as square text, unit ids and unique properties, throw std::runtime_error.
 */
#include "SymbolLibraryReader.h"

#include <stdexcept>

#include "SExpressionReader.h"

namespace kelvane::test {
namespace {

long long length(const SNode& node, std::size_t index)
{
    // The atom at index, converted to ten-thousandths of a millimetre.
    return tenThousandthsOfMm(node.atom(index));
}

long long fontSize(const SNode& effects)
{
    const SNode& size = effects.one("font").one("size");
    // The two sizes are compared as text, so equal sizes written differently, such as 1.27 and
    // 1.270, also throw.
    if (size.atom(1) != size.atom(2))
        throw std::runtime_error("text that is not square");
    return length(size, 1);
}

ReadPin pinFrom(const SNode& node, std::size_t unit)
{
    ReadPin pin;
    pin.unit = unit;
    pin.type = node.atom(1);
    pin.shape = node.atom(2);
    const SNode& at = node.one("at");
    pin.x = length(at, 1);
    pin.y = length(at, 2);
    // std::stoi reads only the whole degrees; a fractional angle would be cut at its point.
    pin.angle = std::stoi(at.atom(3));
    pin.length = length(node.one("length"), 1);
    // hide is tested as a bare word in the pin node, not as a keyword list.
    pin.hidden = node.hasWord("hide");
    pin.name = node.one("name").atom(1);
    pin.number = node.one("number").atom(1);
    pin.nameSize = fontSize(node.one("name").one("effects"));
    pin.numberSize = fontSize(node.one("number").one("effects"));
    // Each alternate supplies its name, type and shape from atoms 1 to 3.
    for (const SNode* alternate : node.all("alternate"))
        pin.alternates.push_back(ReadAlternate{alternate->atom(1), alternate->atom(2), alternate->atom(3)});
    return pin;
}

ReadUnit unitFrom(const SNode& node, const std::string& symbolName)
{
    ReadUnit unit;
    unit.id = node.atom(1);
    const std::string prefix = symbolName + "_";
    // A unit id must read as the symbol name, an underscore, the unit number, then "_1"; any other
    // style throws.
    if (!unit.id.starts_with(prefix) || !unit.id.ends_with("_1"))
        throw std::runtime_error("a unit named " + unit.id);
    // Worked example: for symbol XC7A35T-CSG324 and id XC7A35T-CSG324_2_1, the prefix is 15
    // characters and the id 18, so the middle is 1 character long and gives unit 2; non-digits
    // there make stoul throw.
    unit.unit = std::stoul(unit.id.substr(prefix.size(), unit.id.size() - prefix.size() - 2));
    unit.name = node.one("unit_name").atom(1);
    const auto rectangles = node.all("rectangle");
    unit.rectangles = rectangles.size();
    // Only the first rectangle is read as the body; any later ones are counted but not read.
    if (!rectangles.empty()) {
        const SNode& body = *rectangles.front();
        unit.left = length(body.one("start"), 1);
        unit.top = length(body.one("start"), 2);
        unit.right = length(body.one("end"), 1);
        unit.bottom = length(body.one("end"), 2);
        unit.fill = body.one("fill").one("type").atom(1);
        unit.outline = length(body.one("stroke").one("width"), 1);
    }
    for (const SNode* text : node.all("text")) {
        const SNode& at = text->one("at");
        unit.texts.push_back(ReadText{text->atom(1), length(at, 1), length(at, 2), fontSize(text->one("effects"))});
    }
    for (const SNode* pin : node.all("pin"))
        unit.pins.push_back(pinFrom(*pin, unit.unit));
    return unit;
}

ReadSymbol symbolFrom(const SNode& node)
{
    ReadSymbol symbol;
    symbol.name = node.atom(1);
    // pin_names is optional; without it, pinNameOffset keeps -1.
    if (node.has("pin_names"))
        symbol.pinNameOffset = length(node.one("pin_names").one("offset"), 1);
    symbol.inBom = node.one("in_bom").atom(1) == "yes";
    symbol.onBoard = node.one("on_board").atom(1) == "yes";
    for (const SNode* property : node.all("property")) {
        ReadField field;
        field.value = property->atom(2);
        field.id = std::stoi(property->one("id").atom(1));
        const SNode& effects = property->one("effects");
        field.hidden = effects.hasWord("hide");
        field.size = fontSize(effects);
        field.x = length(property->one("at"), 1);
        field.y = length(property->one("at"), 2);
        // Fields are keyed by property name, and a repeated name throws instead of overwriting the
        // first.
        if (!symbol.fields.emplace(property->atom(1), field).second)
            throw std::runtime_error("property " + property->atom(1) + " twice");
    }
    for (const SNode* unit : node.all("symbol"))
        symbol.units.push_back(unitFrom(*unit, symbol.name));
    return symbol;
}

}  // namespace

// Returns pointers into this symbol's units, which stop being valid once the ReadSymbol is
// destroyed or its units change.
std::vector<const ReadPin*> ReadSymbol::pins() const
{
    std::vector<const ReadPin*> all;
    for (const ReadUnit& unit : units) {
        for (const ReadPin& pin : unit.pins)
            all.push_back(&pin);
    }
    return all;
}

ReadLibrary readSymbolLibrary(std::string_view text)
{
    const SNode root = readSExpression(text);
    // Any root other than kicad_symbol_lib is rejected before anything else is read.
    if (root.keyword() != "kicad_symbol_lib")
        throw std::runtime_error("not a symbol library: (" + root.keyword() + ")");
    ReadLibrary library;
    library.version = root.one("version").atom(1);
    library.generator = root.one("generator").atom(1);
    for (const SNode* symbol : root.all("symbol"))
        library.symbols.push_back(symbolFrom(*symbol));
    return library;
}

}  // namespace kelvane::test
