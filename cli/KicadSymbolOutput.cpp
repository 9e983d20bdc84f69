/*
 * Turns one symbol-library outcome into a SymbolReport: a "wrote" line for standard output and
 * error lines for standard error. Pin and symbol names from the pinout pass through printable, so
 * control characters reach the terminal only as \xNN escapes. A refused or uncreated library
 * returns early with written false. Otherwise each refused package adds an error and clears
 * written, and untyped pin names add a note without changing written.
 */
#include "KicadSymbolOutput.h"

#include "PathQuoting.h"
#include "files/ShellQuote.h"
#include "files/Utf16.h"

namespace kelvane::cli {

namespace {

// Enough to see what kind of names they are without flooding the terminal.
constexpr std::size_t kNamesListed = 20;

// Pin names and numbers come from the pinout file: control characters in them are
// shown as escapes, not sent to the terminal.
std::string printable(const std::u16string& text)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char16_t c : text) {
        // C0 controls, DEL and C1 controls are escaped: tab becomes "\x09" and U+0085 becomes
        // "\x85". Every such value is below 0xA0, so two hex digits are enough.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            shown += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        else
            shown += kelvane::toUtf8(std::u16string_view(&c, 1));
    }
    return shown;
}

std::string untypedList(const std::vector<std::u16string>& names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kNamesListed; ++i) {
        if (i > 0)
            list += ", ";
        list += names[i].empty() ? "(no name)" : printable(names[i]);
    }
    // Twenty-five names list the first 20, then " and 5 more".
    if (names.size() > kNamesListed)
        list += " and " + std::to_string(names.size() - kNamesListed) + " more";
    return list;
}

}  // namespace

SymbolReport symbolReport(const std::string& inputPath, const kelvane::SymbolLibraryOutcome& outcome)
{
    using Status = kelvane::SymbolLibraryOutcome::Status;
    const std::string shown = kelvane::shellQuote(inputPath);
    const std::string library = kelvane::toUtf8(outcome.path);
    SymbolReport report;
    // Refused and NotCreated return with written false; Written prints its line and falls through
    // with Gathered to the per-package checks.
    switch (outcome.status) {
    case Status::Refused:
        report.errors.push_back(shown + ": no symbol written: " + printable(outcome.problem)
            + (outcome.clashWith.empty() ? "" : " (" + kelvane::shellQuote(kelvane::toUtf8(outcome.clashWith)) + ")"));
        return report;
    case Status::NotCreated:
        report.errors.push_back(
            shown + ": no symbol written (" + withLeadingPathQuoted(kelvane::toUtf8(outcome.problem), {library}) + ")");
        return report;
    case Status::Written:
        report.out = "wrote " + kelvane::shellQuote(library) + " (symbol " + printable(outcome.symbolName) + ", "
            + std::to_string(outcome.units) + " unit" + (outcome.units == 1 ? "" : "s") + ")\n";
        break;
    case Status::Gathered:
        break;
    }
    for (const std::u16string& refusal : outcome.refusedPackages)
        report.errors.push_back(shown + ": no symbol written: " + printable(refusal));
    // For Written and Gathered, written is true only when no package's symbol was refused.
    report.written = outcome.refusedPackages.empty();
    // The note on untyped names does not affect written; they were still written, as passive pins.
    if (!outcome.untypedNames.empty()) {
        const std::size_t count = outcome.untypedNames.size();
        report.errors.push_back(shown + ": note: no type rule knows " + std::to_string(count) + " pin name"
            + (count == 1 ? "" : "s") + ", made passive: " + untypedList(outcome.untypedNames));
    }
    return report;
}

}  // namespace kelvane::cli
