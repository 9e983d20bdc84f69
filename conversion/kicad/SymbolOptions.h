#pragma once

#include <string>

#include "UnitDivision.h"

namespace kelvane {

// What the user chose for the symbols written.
struct SymbolOptions {
    UnitDivision units = UnitDivision::Structure;
    // The Datasheet field; empty for the vendor's document of the part's family.
    std::u16string datasheet;
    // One library for the symbols of every file, merged into what it holds; empty
    // for a library beside each file.
    std::u16string library;
    // In the format KiCad 6 reads too, which can't name units: their names are
    // then only on their bodies.
    bool kicad6 = false;
};

}  // namespace kelvane
