#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "layouts/Vendor.h"

namespace kelvane {

// What a symbol is called, and the part and package it was told apart into.
struct SymbolName {
    std::u16string name;                 // e.g. XC7A35T-CSG324
    std::u16string part;                 // XC7A35T; the whole name when no package can be told apart
    std::u16string package;              // CSG324; empty when none can be told apart
    std::u16string packageLabel = {};    // how a description names the package: caBGA-381
    std::u16string_view logic = {};      // 44k LUTs, where the part number states it
    std::u16string_view footprint = {};  // KiCad's own footprint of the package
    std::u16string footprintFilter = {};
};

// Names the symbol after the device and package the pinout file states, else after
// the file's own name (less its extension and a trailing "pkg" or "pinout" with the
// "_", "-" or blank before it): upper case, with characters a library name may not
// hold made "_", and the package set off by "-" where its letters and pin count can
// be told from the part's; the XC that the Spartan-6, Virtex-5 and Virtex-6 lines
// leave out is put back (XC6SLX45-CSG324).
SymbolName symbolNameFor(std::u16string_view devicePackage, std::u16string_view inputPath);

// The symbols a file's one set of pins makes: one, or one for each of the two
// pin-compatible packages a file is named after (xc7vh580tflg1155pkg_xc7vh580thcg1155pkg.csv);
// named by the vendor's ordering code where its table knows the part.
std::vector<SymbolName> symbolNamesFor(
    std::u16string_view devicePackage, std::u16string_view inputPath, Vendor vendor = kPlainVendor);

// The name by the vendor's ordering code where its table knows the part named by
// device (the device's or the file's name), with the package's footprint and filter.
SymbolName orderedName(SymbolName name, std::u16string_view device, Vendor vendor);

}  // namespace kelvane
