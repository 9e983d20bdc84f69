/*
 * Describes Xilinx parts to the shared converter as one VendorProfile: pins are typed by
 * classifyPin from their names alone, part numbers are matched by prefix to a family and its
 * pinout guide, and package codes are mapped to KiCad footprints and footprint filters. Each pin's
 * bank comes from a digits-only bank key or, failing that, from the VCCO_ supply name read by
 * bankAfter. Side pins whose names start with MGT or GT are marked as transceiver pins, and the
 * configuration bank is given as the text "0".
 */
#include "kicad/VendorProfile.h"

#include "XilinxPinKinds.h"
#include "kicad/BankNaming.h"
#include "kicad/UnitLayout.h"
namespace kelvane {
namespace {

// One guide serves the Artix-7, Kintex-7, Spartan-7 and Virtex-7 rows, so they share this constant
// instead of repeating it.
constexpr std::u16string_view kSevenSeries = u"https://docs.amd.com/v/u/en-US/ug475_7Series_Pkg_Pinout";
// Shared by the Artix UltraScale+, Kintex UltraScale and Virtex UltraScale rows.
constexpr std::u16string_view kUltraScale = u"https://docs.amd.com/v/u/en-US/ug575-ultrascale-pkg-pinout";

// Longer prefixes before the shorter ones they start with: XCVU before XCV.
const FamilyRule kFamilies[] = {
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

// Checked against KiCad 9's footprint library; generic footprints only where the
// package's body, pitch and ball layout are the ones named.
// clang-format off
const FootprintRow kFootprints[] = {
    FootprintRow{u"CLG225", u"Package_BGA:Xilinx_CLG225", u"Xilinx*CLG225*"},
    FootprintRow{u"CLG400", u"Package_BGA:Xilinx_CLG400", u"Xilinx*CLG400*"},
    FootprintRow{u"CLG484", u"Package_BGA:Xilinx_CLG484_CLG485", u"Xilinx*CLG484*"},
    FootprintRow{u"CLG485", u"Package_BGA:Xilinx_CLG484_CLG485", u"Xilinx*CLG485*"},
    FootprintRow{u"CPG236", u"Package_BGA:Xilinx_CPG236", u"Xilinx*CPG236*"},
    FootprintRow{u"CPG238", u"Package_BGA:Xilinx_CPG238", u"Xilinx*CPG238*"},
    FootprintRow{u"CPGA196", u"Package_BGA:Xilinx_CPGA196", u"Xilinx*CPGA196*"},
    FootprintRow{u"CSG324", u"Package_BGA:Xilinx_CSG324", u"Xilinx*CSG324*"},
    FootprintRow{u"CSG325", u"Package_BGA:Xilinx_CSG325", u"Xilinx*CSG325*"},
    FootprintRow{u"CSGA225", u"Package_BGA:Xilinx_CSGA225", u"Xilinx*CSGA225*"},
    FootprintRow{u"CSGA324", u"Package_BGA:Xilinx_CSGA324", u"Xilinx*CSGA324*"},
    FootprintRow{u"FBG484", u"Package_BGA:Xilinx_FBG484", u"Xilinx*FBG484*"},
    FootprintRow{u"FBG676", u"Package_BGA:Xilinx_FBG676", u"Xilinx*FBG676*"},
    FootprintRow{u"FBG900", u"Package_BGA:Xilinx_FBG900", u"Xilinx*FBG900*"},
    FootprintRow{u"FFG1156", u"Package_BGA:Xilinx_FFG1156", u"Xilinx*FFG1156*"},
    FootprintRow{u"FFG1157", u"Package_BGA:Xilinx_FFG1157_FFG1158", u"Xilinx*FFG1157*"},
    FootprintRow{u"FFG1158", u"Package_BGA:Xilinx_FFG1157_FFG1158", u"Xilinx*FFG1158*"},
    FootprintRow{u"FFG1761", u"Package_BGA:Xilinx_FFG1761", u"Xilinx*FFG1761*"},
    FootprintRow{u"FFG1926", u"Package_BGA:Xilinx_FFG1926_FFG1927_FFG1928_FFG1930", u"Xilinx*FFG1926*"},
    FootprintRow{u"FFG1927", u"Package_BGA:Xilinx_FFG1926_FFG1927_FFG1928_FFG1930", u"Xilinx*FFG1927*"},
    FootprintRow{u"FFG1928", u"Package_BGA:Xilinx_FFG1926_FFG1927_FFG1928_FFG1930", u"Xilinx*FFG1928*"},
    FootprintRow{u"FFG1930", u"Package_BGA:Xilinx_FFG1926_FFG1927_FFG1928_FFG1930", u"Xilinx*FFG1930*"},
    FootprintRow{u"FFG676", u"Package_BGA:Xilinx_FFG676", u"Xilinx*FFG676*"},
    FootprintRow{u"FFG900", u"Package_BGA:Xilinx_FFG900_FFG901", u"Xilinx*FFG900*"},
    FootprintRow{u"FFG901", u"Package_BGA:Xilinx_FFG900_FFG901", u"Xilinx*FFG901*"},
    FootprintRow{u"FFV1761", u"Package_BGA:Xilinx_FFV1761", u"Xilinx*FFV1761*"},
    FootprintRow{u"FGG484", u"Package_BGA:Xilinx_FGG484", u"Xilinx*FGG484*"},
    FootprintRow{u"FGG676", u"Package_BGA:Xilinx_FGG676", u"Xilinx*FGG676*"},
    FootprintRow{u"FGGA484", u"Package_BGA:Xilinx_FGGA484", u"Xilinx*FGGA484*"},
    FootprintRow{u"FGGA676", u"Package_BGA:Xilinx_FGGA676", u"Xilinx*FGGA676*"},
    FootprintRow{u"FHG1761", u"Package_BGA:Xilinx_FHG1761", u"Xilinx*FHG1761*"},
    FootprintRow{u"FLG1925", u"Package_BGA:Xilinx_FLG1925_FLG1926_FLG1928_FLG1930", u"Xilinx*FLG1925*"},
    FootprintRow{u"FLG1926", u"Package_BGA:Xilinx_FLG1925_FLG1926_FLG1928_FLG1930", u"Xilinx*FLG1926*"},
    FootprintRow{u"FLG1928", u"Package_BGA:Xilinx_FLG1925_FLG1926_FLG1928_FLG1930", u"Xilinx*FLG1928*"},
    FootprintRow{u"FLG1930", u"Package_BGA:Xilinx_FLG1925_FLG1926_FLG1928_FLG1930", u"Xilinx*FLG1930*"},
    FootprintRow{u"FTG256", u"Package_BGA:Xilinx_FTG256", u"Xilinx*FTG256*"},
    FootprintRow{u"FTGB196", u"Package_BGA:Xilinx_FTGB196", u"Xilinx*FTGB196*"},
    FootprintRow{u"RB484", u"Package_BGA:Xilinx_RB484", u"Xilinx*RB484*"},
    FootprintRow{u"RB676", u"Package_BGA:Xilinx_RB676", u"Xilinx*RB676*"},
    FootprintRow{u"RF1156", u"Package_BGA:Xilinx_RF1156", u"Xilinx*RF1156*"},
    FootprintRow{u"RF1157", u"Package_BGA:Xilinx_RF1157_RF1158", u"Xilinx*RF1157*"},
    FootprintRow{u"RF1158", u"Package_BGA:Xilinx_RF1157_RF1158", u"Xilinx*RF1158*"},
    FootprintRow{u"RF1761", u"Package_BGA:Xilinx_RF1761", u"Xilinx*RF1761*"},
    FootprintRow{u"RF1930", u"Package_BGA:Xilinx_RF1930", u"Xilinx*RF1930*"},
    FootprintRow{u"RF676", u"Package_BGA:Xilinx_RF676", u"Xilinx*RF676*"},
    FootprintRow{u"RF900", u"Package_BGA:Xilinx_RF900", u"Xilinx*RF900*"},
    FootprintRow{u"RFG676", u"Package_BGA:Xilinx_RFG676", u"Xilinx*RFG676*"},
    FootprintRow{u"RS484", u"Package_BGA:Xilinx_RS484", u"Xilinx*RS484*"},
    FootprintRow{u"SBG484", u"Package_BGA:Xilinx_SBG484", u"Xilinx*SBG484*"},
    FootprintRow{u"SBG485", u"Package_BGA:Xilinx_SBG485", u"Xilinx*SBG485*"},
};
// clang-format on

std::u16string bankOf(std::u16string_view key, std::u16string_view upper)
{
    // A key of digits only, such as "34", is the bank as it stands; any other key hands the
    // upper-cased name to bankAfter with the VCCO_ prefix, where the Microchip profile passes VDDI
    // instead.
    return allDigits(key) ? std::u16string(key) : bankAfter(upper, u"VCCO_", false);
}

// Xilinx names every pin of a transceiver quad after the transceiver: MGTREFCLK0P_224, GTY_REFCLKP0_103.
bool transceiverPin(std::u16string_view, std::u16string_view upper, PinPlace place)
{
    // The place test keeps supplies out: MGTAVCC_N is typed a top-side supply by classifyPin and
    // so is not marked, while MGTREFCLK0P_224, a side reference clock, is; GTY_REFCLKP0_103 passes
    // by its GT prefix. Only the upper-cased name is tested.
    return place == PinPlace::Side && (upper.starts_with(u"MGT") || upper.starts_with(u"GT"));
}
}  // namespace

// Fields left out of this initializer, such as pinKindRules and joinedPinNames, keep
// VendorProfile's defaults; pins are typed here by the classifyByName function instead of the
// ordered rule list the Microchip profile supplies. The pinouts page is the one page for all
// Xilinx families, apart from each family's own guide in kFamilies, and configBank "0" has the
// same digits-only form that bankOf returns for a bank key.
const VendorProfile kXilinxProfile{
    .name = u"Xilinx",
    .classifyByName = classifyPin,
    .families = kFamilies,
    .pinoutsPage = u"https://www.amd.com/en/developer/resources/adaptive-socs-and-fpgas/package-pinout-files.html",
    .footprints = kFootprints,
    .banks = {.bankOf = bankOf, .transceiverPin = transceiverPin, .configBank = u"0"},
};

}  // namespace kelvane
