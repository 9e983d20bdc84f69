/*
 * Finds a pin's bank and processor from its row's bank column or its upper-case name, and names
 * processor and transceiver units; three of these functions are the defaults BankNaming's function
 * pointers start with. A processor unit takes its word from the first of its pins whose name
 * starts with PS, PMC or LPD followed by an underscore.
 */
#include "BankNaming.h"

#include <algorithm>

#include "AsciiDigit.h"
#include "UnitLayout.h"
#include "files/Utf16.h"

namespace kelvane {

bool allDigits(std::u16string_view text)
{
    // Empty text counts as no digits, so an empty bank column falls through to the pin's name.
    return !text.empty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

std::u16string bankAfter(std::u16string_view upper, std::u16string_view word, bool lettered)
{
    if (!upper.starts_with(word))
        return u"";
    // VCCIO_3A with word VCCIO leaves 3A once the underscore is dropped: it is kept when lettered,
    // and otherwise empty because A is no digit.
    auto bank = upper.substr(word.size());
    if (bank.starts_with(u'_'))
        bank.remove_prefix(1);
    const auto letterOrDigit = [](char16_t c) { return isAsciiDigit(c) || (c >= u'A' && c <= u'Z'); };
    const bool valid =
        lettered ? !bank.empty() && std::all_of(bank.begin(), bank.end(), letterOrDigit) : allDigits(bank);
    return valid ? std::u16string(bank) : u"";
}

std::u16string numberedOrSupplyBank(std::u16string_view key, std::u16string_view upper)
{
    return allDigits(key) ? std::u16string(key) : bankAfter(upper, u"VCCIO", false);
}

std::u16string processorWord(std::u16string_view, std::u16string_view upper)
{
    for (std::u16string_view word : {u"PS", u"PMC", u"LPD"}) {
        if (upper.starts_with(word) && upper.size() > word.size() && upper[word.size()] == u'_')
            return std::u16string(word);
    }
    return {};
}

std::u16string processorUnitName(bool processor, const std::u16string& bank, const std::vector<UnitPin>& pins)
{
    if (!processor)
        return {};
    for (const UnitPin& pin : pins) {
        if (const std::u16string word = processorWord({}, fromLatin1(upperAscii(pin.pin->name))); !word.empty())
            return word + u" Bank " + bank;
    }
    return {};
}

std::u16string quadOrProcessorName(bool, bool processor, const std::u16string& bank, const std::vector<UnitPin>& pins)
{
    const std::u16string name = processorUnitName(processor, bank, pins);
    // With no processor name, the bank is named as a transceiver quad.
    return name.empty() ? u"Quad " + bank : name;
}

}  // namespace kelvane
