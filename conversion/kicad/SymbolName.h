#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// What a symbol is called, and the part and package it was told apart into.
struct SymbolName {
    std::u16string name;     // e.g. XC7A35T-CSG324
    std::u16string part;     // XC7A35T; the whole name when no package can be told apart
    std::u16string package;  // CSG324; empty when none can be told apart
};

// Names the symbol after the device and package the pinout file states, else after
// the file's own name (less its extension and a trailing "pkg" or "pinout" with the
// "_", "-" or blank before it): upper case, with characters a library name may not
// hold made "_", and the package set off by "-" where its letters and pin count can
// be told from the part's; the XC that the Spartan-6, Virtex-5 and Virtex-6 lines
// leave out is put back (XC6SLX45-CSG324).
SymbolName symbolNameFor(std::u16string_view devicePackage, std::u16string_view inputPath);

// The symbols a file's one set of pins makes: one, or one for each of the two
// pin-compatible packages a file is named after (xc7vh580tflg1155pkg_xc7vh580thcg1155pkg.csv).
std::vector<SymbolName> symbolNamesFor(std::u16string_view devicePackage, std::u16string_view inputPath);

// The footprint filter for a package: any footprint whose name holds it, with any
// character where the package has "-" or "_".
std::u16string footprintFilterFor(std::u16string_view package);

}  // namespace kelvane
