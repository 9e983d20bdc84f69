#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "PinClassifier.h"

namespace kelvane {

struct UnitPin;

bool allDigits(std::u16string_view text);

// The bank after a supply's word, with or without a "_" between: VCCIO7, VCCIO_3A;
// empty unless it is all digits or, where banks have letters too (3A, HPS), digits
// and letters.
std::u16string bankAfter(std::u16string_view upper, std::u16string_view word, bool lettered);

// The bank of a numbered bank column, else of a supply named after it (VCCIO7):
// the bank of a vendor that names it no other way.
std::u16string numberedOrSupplyBank(std::u16string_view key, std::u16string_view upper);

// The word a processor's pins start with (PS_MIO0_500, PMC_MIO12_501); empty for others.
std::u16string processorWord(std::u16string_view key, std::u16string_view upper);

// "PS Bank 500" for a processor's bank whose pins name the processor; empty for others.
std::u16string processorUnitName(bool processor, const std::u16string& bank, const std::vector<UnitPin>& pins);

// The unit name of a transceiver's or processor's bank where the vendor names it no
// other way: "PS Bank 500", "Quad 224".
std::u16string quadOrProcessorName(
    bool transceiver, bool processor, const std::u16string& bank, const std::vector<UnitPin>& pins);

// How a vendor's pins tell their bank and what kind of block it is, for the units
// of a symbol. Names are upper case.
struct BankNaming {
    // The bank a pin belongs to, as its row's bank column (key) says or, for
    // supplies and references that rows leave without one, as its name says.
    std::u16string (*bankOf)(std::u16string_view key, std::u16string_view name) = numberedOrSupplyBank;
    // The processor a pin's bank belongs to (PS, PMC, LPD, HPS); empty for the fabric.
    std::u16string (*processorOf)(std::u16string_view key, std::u16string_view name) = processorWord;
    // Whether a pin makes its bank a transceiver's, beyond the transceiver lanes.
    bool (*transceiverPin)(std::u16string_view key, std::u16string_view name, PinPlace place) = nullptr;
    // The bank that holds the configuration pins; empty where none does.
    std::u16string_view configBank = {};
    // The name of a transceiver's or processor's unit.
    std::u16string (*blockName)(bool transceiver, bool processor, const std::u16string& bank,
        const std::vector<UnitPin>& pins) = quadOrProcessorName;
};

}  // namespace kelvane
