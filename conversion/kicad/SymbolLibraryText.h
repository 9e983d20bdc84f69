#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "SymbolName.h"
#include "SymbolOptions.h"
#include "SymbolPinCollector.h"
#include "layouts/Vendor.h"

namespace kelvane {

struct SymbolLibraryText {
    std::string text;  // the whole file, UTF-8 with LF line ends
    // Pin names no type rule knows, once each in natural order; their pins are passive.
    std::vector<std::u16string> untypedNames;
    std::size_t units = 0;  // of all the symbols
};

// The symbol library file, in the format that every version of the schematic
// program from 7 on reads, holding one multi-unit symbol of Xilinx-named pins.
// The pins' numbers must be unique and not empty.
SymbolLibraryText makeSymbolLibraryText(const std::vector<CollectedPin>& pins, const SymbolName& name,
    std::u16string_view sourceFile, const SymbolOptions& options = {});

// One symbol of a library of several, one for each package of a file.
struct SymbolPart {
    const std::vector<CollectedPin>* pins;
    SymbolName name;
};

// The library holding each symbol in turn, its pins typed by the vendor's naming.
SymbolLibraryText makeSymbolLibraryText(const std::vector<SymbolPart>& symbols, std::u16string_view sourceFile,
    Vendor vendor, const SymbolOptions& options = {});

}  // namespace kelvane
