#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "SymbolName.h"
#include "layouts/Vendor.h"
#include "SymbolPinCollector.h"

namespace kelvane {

struct SymbolLibraryText {
    std::string text;  // the whole file, UTF-8 with LF line ends
    // Pin names no type rule knows, once each in natural order; their pins are passive.
    std::vector<std::u16string> untypedNames;
};

// The symbol library file, in the format that every version of the schematic
// program from 6 on reads, holding one multi-unit symbol: one unit per pin group.
// The pins' numbers must be unique and not empty.
SymbolLibraryText makeSymbolLibraryText(
    const std::vector<CollectedPin>& pins, std::size_t units, const SymbolName& name, std::u16string_view sourceFile);

// One symbol of a library of several, one for each package of a file.
struct SymbolPart {
    const std::vector<CollectedPin>* pins;
    std::size_t units;
    SymbolName name;
};

// The library holding each symbol in turn, its pins typed by the vendor's naming.
SymbolLibraryText makeSymbolLibraryText(
    const std::vector<SymbolPart>& symbols, std::u16string_view sourceFile, Vendor vendor);

}  // namespace kelvane
