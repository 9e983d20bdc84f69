#include "SymbolLibraryFile.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "FileName.h"
#include "LibraryMerge.h"
#include "SymbolLibraryText.h"
#include "SymbolName.h"
#include "files/OpenRefusal.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"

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
            return u"pin number " + pin.number + u" is used by two pins, " + earlier->second->name + u" and "
                + pin.name;
    }
    return {};
}

// The text of the library at path merged with text; text alone where there is no
// library yet; nothing when what is there is no symbol library.
std::optional<std::string> mergedWithLibraryAt(const std::u16string& path, const std::string& text)
{
    std::ifstream file(toUtf8(path), std::ios::binary);
    if (!file)
        return text;
    const std::string existing{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return mergeSymbolLibraries(existing, text);
}

// Writes the library's text to outcome.path, or tells in outcome why it can't.
void storeLibrary(
    SymbolLibraryOutcome& outcome, std::string text, const FileIdentity& input, const SymbolOptions& options)
{
    if (!options.library.empty()) {
        std::optional<std::string> merged = mergedWithLibraryAt(outcome.path, text);
        if (!merged) {
            outcome.problem = outcome.path + u" is not a symbol library";
            return;
        }
        text = std::move(*merged);
    }
    TextLineWriter writer;
    if (!writer.Create(outcome.path, input)) {
        outcome.status = SymbolLibraryOutcome::Status::NotCreated;
        outcome.problem = refusalReason(outcome.path, writer.refusal());
        return;
    }
    writer.Write(std::string_view(text));
    writer.Close();
    outcome.status = SymbolLibraryOutcome::Status::Written;
}

}  // namespace

SymbolLibraryOutcome writeSymbolLibrary(const std::u16string& inputPath, const ConversionSummary& summary,
    const SymbolPinCollector& pins, const SymbolOptions& options)
{
    SymbolLibraryOutcome outcome;
    outcome.path = options.library.empty() ? inputPath + u".kicad_sym" : options.library;
    outcome.problem = problemWith(pins);
    if (!outcome.problem.empty())
        return outcome;

    std::vector<SymbolPart> parts;
    for (SymbolName& name : symbolNamesFor(summary.devicePackage, inputPath)) {
        outcome.symbolName += (outcome.symbolName.empty() ? u"" : u", ") + name.name;
        parts.push_back(SymbolPart{&pins.pins(), std::move(name)});
    }
    SymbolLibraryText library = makeSymbolLibraryText(parts, fileName(inputPath), summary.vendor, options);
    outcome.units = library.units;
    outcome.untypedNames = std::move(library.untypedNames);

    storeLibrary(outcome, std::move(library.text), summary.input, options);
    return outcome;
}

SymbolLibraryOutcome writeSymbolLibrary(const std::u16string& inputPath, const ConversionSummary& summary,
    const PackageSymbolPins& packages, const SymbolOptions& options)
{
    SymbolLibraryOutcome outcome;
    outcome.path = options.library.empty() ? inputPath + u".kicad_sym" : options.library;
    std::vector<SymbolPart> parts;
    for (const PackageSummary& package : summary.packages) {
        const SymbolPinCollector* pins = package.written ? packages.pinsOf(package.fileName) : nullptr;
        if (!pins)
            continue;
        if (auto problem = problemWith(*pins); !problem.empty()) {
            outcome.problem = u"package " + fromLatin1(package.name) + u": " + problem;
            return outcome;
        }
        parts.push_back(
            SymbolPart{&pins->pins(), packageSymbolName(summary.devicePackage, package.fileName, inputPath)});
        outcome.symbolName += (outcome.symbolName.empty() ? u"" : u", ") + parts.back().name.name;
    }
    if (parts.empty()) {
        outcome.problem = u"the file holds no pins";
        return outcome;
    }
    SymbolLibraryText library = makeSymbolLibraryText(parts, fileName(inputPath), summary.vendor, options);
    outcome.units = library.units;
    outcome.untypedNames = std::move(library.untypedNames);
    storeLibrary(outcome, std::move(library.text), summary.input, options);
    return outcome;
}

}  // namespace kelvane
