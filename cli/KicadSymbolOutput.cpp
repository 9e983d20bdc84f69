#include "KicadSymbolOutput.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "files/Utf16.h"
#include "kicad/SymbolLibraryFile.h"

namespace {

// Enough to see what kind of names they are without flooding the terminal.
constexpr std::size_t kNamesListed = 20;

// Names come from the pinout file: control characters in them are shown, not sent to the terminal.
std::string printable(const std::u16string& name)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : kelvane::toUtf8(name)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            text += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
        else
            text.push_back(c);
    }
    return text;
}

std::string untypedList(const std::vector<std::u16string>& names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kNamesListed; ++i) {
        if (i > 0)
            list += ", ";
        list += names[i].empty() ? "(no name)" : printable(names[i]);
    }
    if (names.size() > kNamesListed)
        list += " and " + std::to_string(names.size() - kNamesListed) + " more";
    return list;
}

}  // namespace

bool writeKicadSymbol(const char* program, const std::string& inputPath, const kelvane::ConversionSummary& summary,
    const kelvane::SymbolPinCollector& pins)
{
    using Status = kelvane::SymbolLibraryOutcome::Status;
    kelvane::SymbolLibraryOutcome outcome;
    try {
        outcome = kelvane::writeSymbolLibrary(kelvane::fromUtf8(inputPath), summary, pins);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: %s: Out of memory.\n", program, inputPath.c_str());
        return false;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s: %s\n", program, inputPath.c_str(), error.what());
        return false;
    }
    switch (outcome.status) {
    case Status::Refused:
        std::fprintf(stderr, "%s: %s: no symbol written: %s\n", program, inputPath.c_str(),
            printable(outcome.problem).c_str());
        return false;
    case Status::NotCreated:
        std::fprintf(stderr, "%s: %s: cannot create %s.kicad_sym\n", program, inputPath.c_str(), inputPath.c_str());
        return false;
    case Status::Written:
        break;
    }
    std::printf("wrote %s.kicad_sym (symbol %s, %zu unit%s)\n", inputPath.c_str(),
        kelvane::toUtf8(outcome.symbolName).c_str(), outcome.units, outcome.units == 1 ? "" : "s");
    if (!outcome.untypedNames.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s: note: no type rule knows %zu pin name%s, made passive: %s\n", program,
            inputPath.c_str(), outcome.untypedNames.size(), outcome.untypedNames.size() == 1 ? "" : "s",
            untypedList(outcome.untypedNames).c_str());
    }
    return true;
}
