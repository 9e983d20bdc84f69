/*
 * Assembles the vendor profile from this file's family prefixes, two QFP footprint rows and
 * bankOf, together with the pin-kind table and ordering-code functions declared beside it. The
 * profile holds views into these namespace-scope arrays, which live for the whole run, so they
 * must stay at namespace scope.
 */
#include "GowinProfile.h"

#include "kicad/VendorProfile.h"

#include "GowinPinKinds.h"
#include "GowinOrderingCodes.h"
#include "kicad/BankNaming.h"
namespace kelvane {
namespace {

// The same page is given for every family and as the profile's own pinouts page.
constexpr std::u16string_view kGowinPinouts = u"https://www.gowinsemi.com/en/support/database/";

// Each longer prefix (GW1NR, GW1NS, GW1NZ, GW2AR) is listed before the shorter GW1N or GW2A it
// starts with.
const FamilyRule kFamilies[] = {
    FamilyRule{u"GW1NR", u"LittleBee GW1NR", kGowinPinouts},
    FamilyRule{u"GW1NS", u"LittleBee GW1NS", kGowinPinouts},
    FamilyRule{u"GW1NZ", u"LittleBee GW1NZ", kGowinPinouts},
    FamilyRule{u"GW1N", u"LittleBee GW1N", kGowinPinouts},
    FamilyRule{u"GW2AR", u"Arora GW2AR", kGowinPinouts},
    FamilyRule{u"GW2A", u"Arora GW2A", kGowinPinouts},
};

// Checked against KiCad 9's footprint library; generic footprints only where the
// package's body, pitch and ball layout are the ones named.
// clang-format off
const FootprintRow kFootprints[] = {
    FootprintRow{u"LQ100", u"Package_QFP:LQFP-100_14x14mm_P0.5mm", u"LQFP?100?14x14mm?P0.5mm*"},
    FootprintRow{u"LQ144", u"Package_QFP:LQFP-144_20x20mm_P0.5mm", u"LQFP?144?20x20mm?P0.5mm*"},
};
// clang-format on

std::u16string bankOf(std::u16string_view key, std::u16string_view upper)
{
    // A key made of digits alone is the bank itself, so key 3 gives bank 3.
    if (allDigits(key))
        return std::u16string(key);
    // Otherwise the bank comes from the supply name, with VCCO tried before VCCIO; the result is
    // an empty string when neither yields one.
    if (std::u16string bank = bankAfter(upper, u"VCCO", false); !bank.empty())
        return bank;
    return bankAfter(upper, u"VCCIO", false);
}
}  // namespace

// Among the bank hooks only bankOf is set, so the others keep their defaults. orderingCode and
// knownPackages hold the functions themselves, not their results.
const VendorProfile kGowinProfile{
    .name = u"Gowin",
    .joinedPinNames = true,
    .pinKindRules = gowinPinKinds(),
    .families = kFamilies,
    .pinoutsPage = kGowinPinouts,
    .orderingCode = gowinOrderingCode,
    .knownPackages = gowinPackages,
    .footprints = kFootprints,
    .banks = {.bankOf = bankOf},
};

}  // namespace kelvane
