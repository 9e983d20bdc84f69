#include "SymbolLibraryFile.h"

#include <unordered_map>

#include "FileName.h"
#include "SymbolLibraryText.h"
#include "SymbolName.h"
#include "files/OpenRefusal.h"
#include "files/TextLineWriter.h"

namespace kelvane {
namespace {

// Why the pins can't make a sound symbol; empty when they can.
std::u16string problemWith(const SymbolPinCollector& pins)
{
    if (auto refusal = pins.refusal(); !refusal.empty())
        return refusal;
    if (pins.pins().empty())
        return u"the file holds no pins";
    std::unordered_map<std::u16string_view, const CollectedPin*> byNumber;
    for (const CollectedPin& pin : pins.pins()) {
        if (pin.number.empty())
            return u"pin " + pin.name + u" has no number";
        const auto [earlier, added] = byNumber.emplace(pin.number, &pin);
        if (!added)
            return u"pin number " + pin.number + u" is used by two pins, " + earlier->second->name + u" and " + pin.name;
    }
    return {};
}

}  // namespace

SymbolLibraryOutcome writeSymbolLibrary(
    const std::u16string& inputPath, const ConversionSummary& summary, const SymbolPinCollector& pins)
{
    SymbolLibraryOutcome outcome;
    outcome.path = inputPath + u".kicad_sym";
    outcome.problem = problemWith(pins);
    if (!outcome.problem.empty())
        return outcome;

    const SymbolName name = symbolNameFor(summary.devicePackage, inputPath);
    SymbolLibraryText library = makeSymbolLibraryText(pins.pins(), pins.unitCount(), name, fileName(inputPath));
    outcome.symbolName = name.name;
    outcome.units = pins.unitCount();
    outcome.untypedNames = std::move(library.untypedNames);

    TextLineWriter writer;
    if (!writer.Create(outcome.path, summary.input)) {
        outcome.status = SymbolLibraryOutcome::Status::NotCreated;
        outcome.problem = refusalReason(outcome.path, writer.refusal());
        return outcome;
    }
    writer.Write(std::string_view(library.text));
    writer.Close();
    outcome.status = SymbolLibraryOutcome::Status::Written;
    return outcome;
}

}  // namespace kelvane
