/*
 * Turns a converted file's collected pins into a symbol library. It checks the pins and whether
 * the layout was recognised, names one symbol (or one per package), builds the text with
 * makeSymbolLibraryText, then writes it to its own file or adds it to a GatheredLibrary. An
 * outcome's status stays Refused until storeLibrary changes it. The package overload drops the
 * packages it cannot use and refuses the library only when none is left.
 */
#include "SymbolLibraryFile.h"

#include <optional>
#include <unordered_map>

#include "ConversionSummary.h"
#include "FileName.h"
#include "GatheredLibrary.h"
#include "SymbolLibraryText.h"
#include "SymbolName.h"
#include "files/OpenRefusal.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"
#include "files/PackageFileName.h"

namespace kelvane {
namespace {

// Why the pins can't make a sound symbol; empty when they can.
std::u16string problemWith(const SymbolPinCollector& pins)
{
    // The collector's own refusal is checked first, so its reason wins over the checks below.
    if (auto refusal = pins.refusal(); !refusal.empty())
        return refusal;
    if (pins.pins().empty())
        return u"the file holds no pins";
    // Keys view the pins' own numbers. A repeated number finds the pin that first had it, so two
    // pins X and Y numbered A1 are both named.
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

// A symbol is drawn only from a file a layout recognised, however its CSV went:
// by its titles, or, for rows of no title, by rows that read as pins.
std::optional<std::string> notRecognised(const ConversionSummary& summary)
{
    // Pins counted under any layout but Tab are taken as recognised; otherwise doubtAboutRows
    // decides, and its text, if any, becomes the problem.
    if (summary.pins > 0 && summary.layout != PinoutLayout::Tab)
        return std::nullopt;
    return doubtAboutRows(summary);
}

// Writes the library's text to outcome.path, merged into the library there with
// options.library, or holds it in into; or tells in outcome why it can't.
void storeLibrary(SymbolLibraryOutcome& outcome, const std::u16string& inputPath, std::string text,
    const FileIdentity& input, const SymbolOptions& options, GatheredLibrary* into)
{
    std::optional<GatheredLibrary> alone;
    // With no shared library but options.library set, a library local to this call is made, so the
    // symbol is merged there and stored at once below.
    if (!into && !options.library.empty())
        into = &alone.emplace(options.library);
    if (!into) {
        TextLineWriter writer;
        if (!writer.Create(outcome.path, input)) {
            outcome.status = SymbolLibraryOutcome::Status::NotCreated;
            outcome.problem = refusalReason(outcome.path, writer.refusal());
            return;
        }
        writer.Write(std::string_view(text));
        writer.Close();
        outcome.status = SymbolLibraryOutcome::Status::Written;
        return;
    }
    // On a clash the status stays Refused, and clashWith names the earlier file that made the same
    // symbol name.
    if (const auto clash = into->add(inputPath, std::move(text), outcome.units, input)) {
        outcome.problem = u"symbol " + clash->symbol + u" is made from an earlier file of this run too";
        outcome.clashWith = clash->earlierSource;
        return;
    }
    outcome.status = SymbolLibraryOutcome::Status::Gathered;
    // Only the call-local library is stored here; with a shared one the status stays Gathered.
    if (alone) {
        const SymbolLibraryOutcome stored = alone->store();
        outcome.status = stored.status;
        outcome.problem = stored.problem;
    }
}

}  // namespace

SymbolLibraryOutcome writeSymbolLibrary(const std::u16string& inputPath, const ConversionSummary& summary,
    const SymbolPinCollector& pins, const SymbolOptions& options, GatheredLibrary* into)
{
    SymbolLibraryOutcome outcome;
    // With no library named, the file goes beside the input: a.csv gives a.csv.kicad_sym.
    outcome.path = options.library.empty() ? inputPath + u".kicad_sym" : options.library;
    outcome.problem = problemWith(pins);
    if (outcome.problem.empty()) {
        // Recognition is checked only after the pins pass, so a pin problem is the one reported.
        if (const auto doubt = notRecognised(summary))
            outcome.problem = fromUtf8(*doubt);
    }
    if (!outcome.problem.empty())
        return outcome;

    std::vector<SymbolPart> parts;
    // Each name found gives a symbol over the same pins, and symbolName lists all the names joined
    // by ", ".
    for (SymbolName& name : symbolNamesFor(summary.devicePackage, inputPath, summary.vendor)) {
        outcome.symbolName += (outcome.symbolName.empty() ? u"" : u", ") + name.name;
        parts.push_back(SymbolPart{&pins.pins(), std::move(name)});
    }
    SymbolLibraryText library = makeSymbolLibraryText(parts, fileName(inputPath), summary.vendor, options);
    outcome.units = library.units;
    outcome.untypedNames = std::move(library.untypedNames);

    storeLibrary(outcome, inputPath, std::move(library.text), summary.input, options, into);
    return outcome;
}

SymbolLibraryOutcome writeSymbolLibrary(const std::u16string& inputPath, const ConversionSummary& summary,
    const PackageSymbolPins& packages, const SymbolOptions& options, GatheredLibrary* into)
{
    SymbolLibraryOutcome outcome;
    outcome.path = options.library.empty() ? inputPath + u".kicad_sym" : options.library;
    std::vector<SymbolPart> parts;
    for (const PackageSummary& package : summary.packages) {
        // Packages not written, or without gathered pins, are skipped without an entry in
        // refusedPackages.
        const SymbolPinCollector* pins = package.written ? packages.pinsOf(package.fileName) : nullptr;
        if (!pins)
            continue;
        std::u16string problem = problemWith(*pins);
        // Recognition is judged on the summary narrowed to this package, and only when its pins
        // passed.
        if (const auto doubt = problem.empty() ? notRecognised(packageAlone(summary, package)) : std::nullopt)
            problem = fromUtf8(*doubt);
        if (!problem.empty()) {
            outcome.refusedPackages.push_back(u"package " + fromLatin1(package.fileName) + u": " + problem);
            continue;
        }
        SymbolName name = packageSymbolName(summary.devicePackage, package.name, inputPath, summary.vendor);
        // A package whose name another shares is told apart as its CSV is (CABGA381-2).
        const std::string plain = packageFileName(package.name);
        // Only a file name that extends the plain name adds a tail; a file name equal to it leaves
        // the symbol name as it is.
        if (package.fileName.size() > plain.size() && package.fileName.starts_with(plain))
            name.name += fromLatin1(package.fileName.substr(plain.size()));
        parts.push_back(SymbolPart{&pins->pins(), std::move(name)});
        outcome.symbolName += (outcome.symbolName.empty() ? u"" : u", ") + parts.back().name.name;
    }
    // With no package left, the refusals are joined into problem with "; " and refusedPackages is
    // emptied, so each reason is reported once.
    if (parts.empty()) {
        for (const std::u16string& refusal : outcome.refusedPackages)
            outcome.problem += (outcome.problem.empty() ? u"" : u"; ") + refusal;
        if (outcome.problem.empty())
            outcome.problem = u"the file holds no pins";
        outcome.refusedPackages.clear();
        return outcome;
    }
    SymbolLibraryText library = makeSymbolLibraryText(parts, fileName(inputPath), summary.vendor, options);
    outcome.units = library.units;
    outcome.untypedNames = std::move(library.untypedNames);
    storeLibrary(outcome, inputPath, std::move(library.text), summary.input, options, into);
    return outcome;
}

}  // namespace kelvane
