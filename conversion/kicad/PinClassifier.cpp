/*
 * Prepares pin names for rule matching by upper-casing them as ASCII, and gives each electrical
 * type the word the symbol file uses for it.
 */
#include "PinClassifier.h"

namespace kelvane {

// ASCII upper case; anything past ASCII can't be part of a name a rule knows.
std::string upperAscii(std::u16string_view name)
{
    std::string upper;
    upper.reserve(name.size());
    for (const char16_t c : name) {
        if (c >= u'a' && c <= u'z')
            upper.push_back(static_cast<char>(c - u'a' + 'A'));
        else
            upper.push_back(c < 0x80 ? static_cast<char>(c) : '\x7F');
    }
    return upper;
}

std::string_view typeToken(ElectricalType type)
{
    switch (type) {
    case ElectricalType::Input:
        return "input";
    case ElectricalType::Output:
        return "output";
    case ElectricalType::Bidirectional:
        return "bidirectional";
    case ElectricalType::OpenCollector:
        return "open_collector";
    case ElectricalType::PowerIn:
        return "power_in";
    case ElectricalType::NoConnect:
        return "no_connect";
    case ElectricalType::Passive:
        // Passive leaves the switch and reaches the return below, which also covers any value
        // outside the listed enumerators.
        break;
    }
    return "passive";
}

}  // namespace kelvane
