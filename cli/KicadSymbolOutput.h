#pragma once

#include <string>

#include "ConversionSummary.h"
#include "kicad/SymbolPinCollector.h"

// Writes the symbol library of a converted pinout file beside it and tells the
// outcome on the terminal: where it went on standard output, a refusal or failure
// on standard error. False when no library was written.
bool writeKicadSymbol(const char* program, const std::string& inputPath, const kelvane::ConversionSummary& summary,
    const kelvane::SymbolPinCollector& pins);
