#include "MicrochipProfile.h"

#include "kicad/VendorProfile.h"

#include "MicrochipPinKinds.h"
#include "kicad/AsciiDigit.h"
#include "kicad/BankNaming.h"
#include "kicad/UnitLayout.h"
namespace kelvane {
namespace {

constexpr std::u16string_view kPolarFire =
    u"https://www.microchip.com/en-us/products/fpgas-and-plds/fpgas/polarfire-fpgas";
constexpr std::u16string_view kPolarFireSoc =
    u"https://www.microchip.com/en-us/products/fpgas-and-plds/system-on-chip-fpgas/polarfire-soc-fpgas";

const FamilyRule kFamilies[] = {
    FamilyRule{u"MPFS", u"PolarFire SoC", kPolarFireSoc},
    FamilyRule{u"MPF", u"PolarFire", kPolarFire},
};

// Checked against KiCad 9's footprint library; generic footprints only where the
// package's body, pitch and ball layout are the ones named.
// clang-format off
const FootprintRow kFootprints[] = {
    FootprintRow{u"FCVG484", u"Package_BGA:Microchip_FCVG484_BGA-484_19x19mm_Layout22x22_P0.8mm", u"Microchip*FCVG484*"},
    FootprintRow{u"FCVG784", u"Package_BGA:Microchip_FCVG784_BGA-784_23x23mm_Layout28x28_P0.8mm", u"Microchip*FCVG784*"},
    FootprintRow{u"FCG1152", u"Package_BGA:Microchip_FCG1152_BGA-1152_35x35mm_Layout34x34_P1.0mm", u"Microchip*FCG1152*"},
    FootprintRow{u"FCSG325", u"Package_BGA:Microchip_FCSG325_BGA-325_11x11mm_Layout21x21_P0.5mm", u"Microchip*FCSG325*"},
    FootprintRow{u"FCSG536", u"Package_BGA:Microchip_FCSG536_BGA-536_16x16mm_Layout30x30_P0.5mm", u"Microchip*FCSG536*"},
};
// clang-format on

// Microchip's transceiver quad a pin names, whatever its bank column says, so
// that quad 0 and I/O bank 0 stay apart: XCVR_0_RX0_P and XCVR_0A_REFCLK_P are
// of XCVR_0; empty for any other name.
std::u16string transceiverQuad(std::u16string_view upper)
{
    if (!upper.starts_with(u"XCVR_"))
        return u"";
    const auto number = upper.substr(5);
    std::size_t digits = 0;
    while (digits < number.size() && isAsciiDigit(number[digits]))
        ++digits;
    return digits == 0 ? u"" : u"XCVR_" + std::u16string(number.substr(0, digits));
}

std::u16string bankOf(std::u16string_view key, std::u16string_view upper)
{
    if (std::u16string quad = transceiverQuad(upper); !quad.empty())
        return quad;
    return allDigits(key) ? std::u16string(key) : bankAfter(upper, u"VDDI", false);
}

std::u16string blockName(bool, bool processor, const std::u16string& bank, const std::vector<UnitPin>& pins)
{
    const std::u16string name = processorUnitName(processor, bank, pins);
    return name.empty() ? bank : name;
}
}  // namespace

const VendorProfile kMicrochipProfile{
    .name = u"Microchip",
    .joinedPinNames = true,
    .pinKindRules = microchipPinKinds(),
    .families = kFamilies,
    .pinoutsPage = kPolarFire,
    .footprints = kFootprints,
    .banks = {.bankOf = bankOf, .blockName = blockName},
};

}  // namespace kelvane
