#include "IntelProfile.h"

#include "kicad/VendorProfile.h"

#include "IntelPinKinds.h"
#include "IntelOrderingCodes.h"
#include "kicad/BankNaming.h"
#include "kicad/UnitLayout.h"

#include <algorithm>
namespace kelvane {
namespace {

constexpr std::u16string_view kIntelPinouts =
    u"https://www.intel.com/content/www/us/en/support/programmable/support-resources/devices/lit-dp.html";

const FamilyRule kFamilies[] = {
    FamilyRule{u"EP4C", u"Cyclone IV", kIntelPinouts},
    FamilyRule{u"10CL", u"Cyclone 10 LP", kIntelPinouts},
    FamilyRule{u"10M", u"MAX 10", kIntelPinouts},
    FamilyRule{u"10A", u"Arria 10", kIntelPinouts},
    FamilyRule{u"5C", u"Cyclone V", kIntelPinouts},
    FamilyRule{u"5A", u"Arria V", kIntelPinouts},
    FamilyRule{u"5S", u"Stratix V", kIntelPinouts},
    FamilyRule{u"EPF10K", u"FLEX 10K", kIntelPinouts},
    FamilyRule{u"1S", u"Stratix 10", kIntelPinouts},
    FamilyRule{u"AG", u"Agilex", kIntelPinouts},
};

// Checked against KiCad 9's footprint library; generic footprints only where the
// package's body, pitch and ball layout are the ones named.
// clang-format off
const FootprintRow kFootprints[] = {
    FootprintRow{u"F256", u"Package_BGA:BGA-256_17.0x17.0mm_Layout16x16_P1.0mm_Ball0.5mm_Pad0.4mm_NSMD", u"BGA?256?17.0x17.0mm?Layout16x16?P1.0mm*"},
    FootprintRow{u"F484", u"Package_BGA:BGA-484_23.0x23.0mm_Layout22x22_P1.0mm", u"BGA?484?23.0x23.0mm?Layout22x22?P1.0mm*"},
    FootprintRow{u"F672", u"Package_BGA:BGA-672_27.0x27.0mm_Layout26x26_P1.0mm_Ball0.6mm_Pad0.5mm_NSMD", u"BGA?672?27.0x27.0mm?Layout26x26?P1.0mm*"},
    FootprintRow{u"U256", u"Package_BGA:BGA-256_14.0x14.0mm_Layout16x16_P0.8mm_Ball0.45mm_Pad0.32mm_NSMD", u"BGA?256?14.0x14.0mm?Layout16x16?P0.8mm*"},
    FootprintRow{u"U324", u"Package_BGA:BGA-324_15.0x15.0mm_Layout18x18_P0.8mm_Ball0.5mm_Pad0.4mm_NSMD", u"BGA?324?15*Layout18x18?P0.8mm*"},
    FootprintRow{u"TQFP144", u"Package_QFP:TQFP-144_20x20mm_P0.5mm", u"TQFP?144?20x20mm?P0.5mm*"},
    FootprintRow{u"PQFP208", u"Package_QFP:PQFP-208_28x28mm_P0.5mm", u"PQFP?208?28x28mm?P0.5mm*"},
    FootprintRow{u"PLCC84", u"Package_LCC:PLCC-84_29.3x29.3mm_P1.27mm", u"PLCC?84*"},
};
// clang-format on

// VREFB2AN0, VCCIO3A, VCCIO_3A, VCCPD2A: the bank a supply or reference names itself after.
std::u16string bankNamedBy(std::u16string_view upper)
{
    if (upper.starts_with(u"VREFB") && upper.size() > 5) {
        const auto reference = upper.substr(5);
        return std::u16string(reference.substr(0, reference.rfind(u'N')));
    }
    for (std::u16string_view word : {u"VCCIO", u"VCCPD"}) {
        if (std::u16string bank = bankAfter(upper, word, true); !bank.empty())
            return bank;
    }
    return u"";
}

std::u16string bankOf(std::u16string_view key, std::u16string_view upper)
{
    // Some of Intel's families write bank 1 as B1, as their supplies never do (VCCIO1).
    if (key.size() > 1 && key[0] == u'B' && allDigits(key.substr(1)))
        return std::u16string(key.substr(1));
    // Rows without a bank are read as of bank NA.
    if (!key.empty() && key != u"NA")
        return std::u16string(key);
    return bankNamedBy(upper);
}

std::u16string processorOf(std::u16string_view key, std::u16string_view)
{
    return key == u"HPS" ? std::u16string(key) : u"";
}

bool transceiverPin(std::u16string_view key, std::u16string_view, PinPlace)
{
    return key.starts_with(u"GXB") || key.starts_with(u"HSSI");
}

std::u16string blockName(bool transceiver, bool, const std::u16string& bank, const std::vector<UnitPin>&)
{
    std::u16string name = bank;
    std::replace(name.begin(), name.end(), u'_', u' ');
    // Some families give a transceiver bank its number alone (1C); the block is a GXB.
    const bool named = name.starts_with(u"GXB") || name.starts_with(u"HSSI");
    return transceiver && !named ? u"GXB " + name : name;
}
}  // namespace

const VendorProfile kIntelProfile{
    .name = u"Intel",
    .joinedPinNames = true,
    .pinKindRules = intelPinKinds(),
    .families = kFamilies,
    .pinoutsPage = kIntelPinouts,
    .orderingCode = intelOrderingCode,
    .knownPackages = intelPackages,
    .footprints = kFootprints,
    .banks = {.bankOf = bankOf,
        .processorOf = processorOf,
        .transceiverPin = transceiverPin,
        .configBank = u"SDM",
        .blockName = blockName},
};

}  // namespace kelvane
