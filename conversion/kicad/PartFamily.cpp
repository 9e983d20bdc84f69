#include "PartFamily.h"

#include <array>

namespace kelvane {
namespace {

struct FamilyRule {
    std::u16string_view prefix;
    std::u16string_view name;
    std::u16string_view document;
};

constexpr std::u16string_view kSevenSeries = u"https://docs.amd.com/v/u/en-US/ug475_7Series_Pkg_Pinout";
constexpr std::u16string_view kUltraScale = u"https://docs.amd.com/v/u/en-US/ug575-ultrascale-pkg-pinout";
constexpr std::u16string_view kIntelPinouts =
    u"https://www.intel.com/content/www/us/en/support/programmable/support-resources/devices/lit-dp.html";

// Longer prefixes before the shorter ones they start with: XCVU before XCV.
constexpr std::array kXilinx{
    FamilyRule{u"XC7A", u"Artix-7", kSevenSeries},
    FamilyRule{u"XC7K", u"Kintex-7", kSevenSeries},
    FamilyRule{u"XC7S", u"Spartan-7", kSevenSeries},
    FamilyRule{u"XC7V", u"Virtex-7", kSevenSeries},
    FamilyRule{u"XC7Z", u"Zynq-7000", u"https://docs.amd.com/v/u/en-US/ug865-Zynq-7000-Pkg-Pinout"},
    FamilyRule{u"XCZU", u"Zynq UltraScale+", u"https://docs.amd.com/v/u/en-US/ug1075-zynq-ultrascale-pkg-pinout"},
    FamilyRule{u"XCAU", u"Artix UltraScale+", kUltraScale},
    FamilyRule{u"XCKU", u"Kintex UltraScale", kUltraScale},
    FamilyRule{u"XCVU", u"Virtex UltraScale", kUltraScale},
    FamilyRule{u"XCV", u"Versal", u"https://docs.amd.com/r/en-US/am013-versal-pkg-pinout"},
    FamilyRule{u"XC6S", u"Spartan-6", u"https://docs.amd.com/v/u/en-US/ug385"},
    FamilyRule{u"XC6V", u"Virtex-6", u"https://docs.amd.com/v/u/en-US/ug365"},
    FamilyRule{u"XC5V", u"Virtex-5", u"https://docs.amd.com/v/u/en-US/ug195"},
};

constexpr std::array kIntel{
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

constexpr std::array kLattice{
    FamilyRule{u"LFE5", u"ECP5", u"https://www.latticesemi.com/Products/FPGAandCPLD/ECP5"},
    FamilyRule{u"LIFCL", u"CrossLink-NX", u"https://www.latticesemi.com/Products/FPGAandCPLD/CrossLink-NX"},
    FamilyRule{u"ICE40", u"iCE40", u"https://www.latticesemi.com/Products/FPGAandCPLD/iCE40"},
};

constexpr std::u16string_view kGowinPinouts = u"https://www.gowinsemi.com/en/support/database/";

constexpr std::array kGowin{
    FamilyRule{u"GW1NR", u"LittleBee GW1NR", kGowinPinouts},
    FamilyRule{u"GW1NS", u"LittleBee GW1NS", kGowinPinouts},
    FamilyRule{u"GW1NZ", u"LittleBee GW1NZ", kGowinPinouts},
    FamilyRule{u"GW1N", u"LittleBee GW1N", kGowinPinouts},
    FamilyRule{u"GW2AR", u"Arora GW2AR", kGowinPinouts},
    FamilyRule{u"GW2A", u"Arora GW2A", kGowinPinouts},
};

constexpr std::u16string_view kPolarFire =
    u"https://www.microchip.com/en-us/products/fpgas-and-plds/fpgas/polarfire-fpgas";
constexpr std::u16string_view kPolarFireSoc =
    u"https://www.microchip.com/en-us/products/fpgas-and-plds/system-on-chip-fpgas/polarfire-soc-fpgas";

constexpr std::array kMicrochip{
    FamilyRule{u"MPFS", u"PolarFire SoC", kPolarFireSoc},
    FamilyRule{u"MPF", u"PolarFire", kPolarFire},
};

template <std::size_t N>
PartFamily find(std::u16string_view part, std::u16string_view vendor, const std::array<FamilyRule, N>& rules,
    std::u16string_view pinouts)
{
    for (const FamilyRule& rule : rules) {
        if (part.starts_with(rule.prefix))
            return PartFamily{vendor, rule.name, rule.document};
    }
    return PartFamily{vendor, {}, pinouts};
}

}  // namespace

PartFamily partFamily(std::u16string_view part, Vendor vendor)
{
    switch (vendor) {
    case Vendor::Intel:
        return find(part, u"Intel", kIntel, kIntelPinouts);
    case Vendor::Lattice:
        return find(part, u"Lattice", kLattice, u"https://www.latticesemi.com/Products/FPGAandCPLD");
    case Vendor::Gowin:
        return find(part, u"Gowin", kGowin, kGowinPinouts);
    case Vendor::Microchip:
        return find(part, u"Microchip", kMicrochip, kPolarFire);
    case Vendor::Xilinx:
        break;
    }
    return find(part, u"Xilinx", kXilinx,
        u"https://www.amd.com/en/developer/resources/adaptive-socs-and-fpgas/package-pinout-files.html");
}

}  // namespace kelvane
