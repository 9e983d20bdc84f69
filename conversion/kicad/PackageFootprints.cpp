#include "PackageFootprints.h"

#include <array>

namespace kelvane {
namespace {

struct FootprintRow {
    Vendor vendor;
    std::u16string_view package;
    std::u16string_view footprint;
    std::u16string_view filter;
};

// Checked against KiCad 9's footprint library; generic footprints only where the
// package's body, pitch and ball layout are the ones named.
// clang-format off
constexpr std::array kFootprints{
    FootprintRow{Vendor::Lattice, u"CABGA381", u"Package_BGA:Lattice_caBGA-381_17x17mm_Layout20x20_P0.8mm", u"Lattice*caBGA?381*"},
    FootprintRow{Vendor::Lattice, u"CABGA756", u"Package_BGA:Lattice_caBGA-756_27x27mm_Layout32x32_P0.8mm", u"Lattice*caBGA?756*"},
    FootprintRow{Vendor::Lattice, u"CB132", u"Package_BGA:Lattice_iCE40_csBGA-132_8x8mm_Layout14x14_P0.5mm", u"Lattice*csBGA?132*"},
    FootprintRow{Vendor::Lattice, u"CABGA256", u"Package_BGA:BGA-256_14.0x14.0mm_Layout16x16_P0.8mm_Ball0.45mm_Pad0.32mm_NSMD", u"BGA?256?14.0x14.0mm?Layout16x16?P0.8mm*"},
    FootprintRow{Vendor::Lattice, u"CT256", u"Package_BGA:BGA-256_14.0x14.0mm_Layout16x16_P0.8mm_Ball0.45mm_Pad0.32mm_NSMD", u"BGA?256?14.0x14.0mm?Layout16x16?P0.8mm*"},
    FootprintRow{Vendor::Lattice, u"TQ144", u"Package_QFP:TQFP-144_20x20mm_P0.5mm", u"TQFP?144?20x20mm?P0.5mm*"},
    FootprintRow{Vendor::Intel, u"F256", u"Package_BGA:BGA-256_17.0x17.0mm_Layout16x16_P1.0mm_Ball0.5mm_Pad0.4mm_NSMD", u"BGA?256?17.0x17.0mm?Layout16x16?P1.0mm*"},
    FootprintRow{Vendor::Intel, u"F484", u"Package_BGA:BGA-484_23.0x23.0mm_Layout22x22_P1.0mm", u"BGA?484?23.0x23.0mm?Layout22x22?P1.0mm*"},
    FootprintRow{Vendor::Intel, u"F672", u"Package_BGA:BGA-672_27.0x27.0mm_Layout26x26_P1.0mm_Ball0.6mm_Pad0.5mm_NSMD", u"BGA?672?27.0x27.0mm?Layout26x26?P1.0mm*"},
    FootprintRow{Vendor::Intel, u"U256", u"Package_BGA:BGA-256_14.0x14.0mm_Layout16x16_P0.8mm_Ball0.45mm_Pad0.32mm_NSMD", u"BGA?256?14.0x14.0mm?Layout16x16?P0.8mm*"},
    FootprintRow{Vendor::Intel, u"U324", u"Package_BGA:BGA-324_15.0x15.0mm_Layout18x18_P0.8mm_Ball0.5mm_Pad0.4mm_NSMD", u"BGA?324?15*Layout18x18?P0.8mm*"},
    FootprintRow{Vendor::Intel, u"TQFP144", u"Package_QFP:TQFP-144_20x20mm_P0.5mm", u"TQFP?144?20x20mm?P0.5mm*"},
    FootprintRow{Vendor::Intel, u"PQFP208", u"Package_QFP:PQFP-208_28x28mm_P0.5mm", u"PQFP?208?28x28mm?P0.5mm*"},
    FootprintRow{Vendor::Intel, u"PLCC84", u"Package_LCC:PLCC-84_29.3x29.3mm_P1.27mm", u"PLCC?84*"},
    FootprintRow{Vendor::Gowin, u"LQ100", u"Package_QFP:LQFP-100_14x14mm_P0.5mm", u"LQFP?100?14x14mm?P0.5mm*"},
    FootprintRow{Vendor::Gowin, u"LQ144", u"Package_QFP:LQFP-144_20x20mm_P0.5mm", u"LQFP?144?20x20mm?P0.5mm*"},
    FootprintRow{Vendor::Microchip, u"FCVG484", u"Package_BGA:Microchip_FCVG484_BGA-484_19x19mm_Layout22x22_P0.8mm", u"Microchip*FCVG484*"},
    FootprintRow{Vendor::Microchip, u"FCVG784", u"Package_BGA:Microchip_FCVG784_BGA-784_23x23mm_Layout28x28_P0.8mm", u"Microchip*FCVG784*"},
    FootprintRow{Vendor::Microchip, u"FCG1152", u"Package_BGA:Microchip_FCG1152_BGA-1152_35x35mm_Layout34x34_P1.0mm", u"Microchip*FCG1152*"},
    FootprintRow{Vendor::Microchip, u"FCSG325", u"Package_BGA:Microchip_FCSG325_BGA-325_11x11mm_Layout21x21_P0.5mm", u"Microchip*FCSG325*"},
    FootprintRow{Vendor::Microchip, u"FCSG536", u"Package_BGA:Microchip_FCSG536_BGA-536_16x16mm_Layout30x30_P0.5mm", u"Microchip*FCSG536*"},
    FootprintRow{Vendor::Xilinx, u"CLG225", u"Package_BGA:Xilinx_CLG225", u"Xilinx*CLG225*"},
    FootprintRow{Vendor::Xilinx, u"CLG400", u"Package_BGA:Xilinx_CLG400", u"Xilinx*CLG400*"},
    FootprintRow{Vendor::Xilinx, u"CLG484", u"Package_BGA:Xilinx_CLG484_CLG485", u"Xilinx*CLG484*"},
    FootprintRow{Vendor::Xilinx, u"CLG485", u"Package_BGA:Xilinx_CLG484_CLG485", u"Xilinx*CLG485*"},
    FootprintRow{Vendor::Xilinx, u"CPG236", u"Package_BGA:Xilinx_CPG236", u"Xilinx*CPG236*"},
    FootprintRow{Vendor::Xilinx, u"CPG238", u"Package_BGA:Xilinx_CPG238", u"Xilinx*CPG238*"},
    FootprintRow{Vendor::Xilinx, u"CPGA196", u"Package_BGA:Xilinx_CPGA196", u"Xilinx*CPGA196*"},
    FootprintRow{Vendor::Xilinx, u"CSG324", u"Package_BGA:Xilinx_CSG324", u"Xilinx*CSG324*"},
    FootprintRow{Vendor::Xilinx, u"CSG325", u"Package_BGA:Xilinx_CSG325", u"Xilinx*CSG325*"},
    FootprintRow{Vendor::Xilinx, u"CSGA225", u"Package_BGA:Xilinx_CSGA225", u"Xilinx*CSGA225*"},
    FootprintRow{Vendor::Xilinx, u"CSGA324", u"Package_BGA:Xilinx_CSGA324", u"Xilinx*CSGA324*"},
    FootprintRow{Vendor::Xilinx, u"FBG484", u"Package_BGA:Xilinx_FBG484", u"Xilinx*FBG484*"},
    FootprintRow{Vendor::Xilinx, u"FBG676", u"Package_BGA:Xilinx_FBG676", u"Xilinx*FBG676*"},
    FootprintRow{Vendor::Xilinx, u"FBG900", u"Package_BGA:Xilinx_FBG900", u"Xilinx*FBG900*"},
    FootprintRow{Vendor::Xilinx, u"FFG1156", u"Package_BGA:Xilinx_FFG1156", u"Xilinx*FFG1156*"},
    FootprintRow{Vendor::Xilinx, u"FFG1157", u"Package_BGA:Xilinx_FFG1157_FFG1158", u"Xilinx*FFG1157*"},
    FootprintRow{Vendor::Xilinx, u"FFG1158", u"Package_BGA:Xilinx_FFG1157_FFG1158", u"Xilinx*FFG1158*"},
    FootprintRow{Vendor::Xilinx, u"FFG1761", u"Package_BGA:Xilinx_FFG1761", u"Xilinx*FFG1761*"},
    FootprintRow{Vendor::Xilinx, u"FFG1926", u"Package_BGA:Xilinx_FFG1926_FFG1927_FFG1928_FFG1930", u"Xilinx*FFG1926*"},
    FootprintRow{Vendor::Xilinx, u"FFG1927", u"Package_BGA:Xilinx_FFG1926_FFG1927_FFG1928_FFG1930", u"Xilinx*FFG1927*"},
    FootprintRow{Vendor::Xilinx, u"FFG1928", u"Package_BGA:Xilinx_FFG1926_FFG1927_FFG1928_FFG1930", u"Xilinx*FFG1928*"},
    FootprintRow{Vendor::Xilinx, u"FFG1930", u"Package_BGA:Xilinx_FFG1926_FFG1927_FFG1928_FFG1930", u"Xilinx*FFG1930*"},
    FootprintRow{Vendor::Xilinx, u"FFG676", u"Package_BGA:Xilinx_FFG676", u"Xilinx*FFG676*"},
    FootprintRow{Vendor::Xilinx, u"FFG900", u"Package_BGA:Xilinx_FFG900_FFG901", u"Xilinx*FFG900*"},
    FootprintRow{Vendor::Xilinx, u"FFG901", u"Package_BGA:Xilinx_FFG900_FFG901", u"Xilinx*FFG901*"},
    FootprintRow{Vendor::Xilinx, u"FFV1761", u"Package_BGA:Xilinx_FFV1761", u"Xilinx*FFV1761*"},
    FootprintRow{Vendor::Xilinx, u"FGG484", u"Package_BGA:Xilinx_FGG484", u"Xilinx*FGG484*"},
    FootprintRow{Vendor::Xilinx, u"FGG676", u"Package_BGA:Xilinx_FGG676", u"Xilinx*FGG676*"},
    FootprintRow{Vendor::Xilinx, u"FGGA484", u"Package_BGA:Xilinx_FGGA484", u"Xilinx*FGGA484*"},
    FootprintRow{Vendor::Xilinx, u"FGGA676", u"Package_BGA:Xilinx_FGGA676", u"Xilinx*FGGA676*"},
    FootprintRow{Vendor::Xilinx, u"FHG1761", u"Package_BGA:Xilinx_FHG1761", u"Xilinx*FHG1761*"},
    FootprintRow{Vendor::Xilinx, u"FLG1925", u"Package_BGA:Xilinx_FLG1925_FLG1926_FLG1928_FLG1930", u"Xilinx*FLG1925*"},
    FootprintRow{Vendor::Xilinx, u"FLG1926", u"Package_BGA:Xilinx_FLG1925_FLG1926_FLG1928_FLG1930", u"Xilinx*FLG1926*"},
    FootprintRow{Vendor::Xilinx, u"FLG1928", u"Package_BGA:Xilinx_FLG1925_FLG1926_FLG1928_FLG1930", u"Xilinx*FLG1928*"},
    FootprintRow{Vendor::Xilinx, u"FLG1930", u"Package_BGA:Xilinx_FLG1925_FLG1926_FLG1928_FLG1930", u"Xilinx*FLG1930*"},
    FootprintRow{Vendor::Xilinx, u"FTG256", u"Package_BGA:Xilinx_FTG256", u"Xilinx*FTG256*"},
    FootprintRow{Vendor::Xilinx, u"FTGB196", u"Package_BGA:Xilinx_FTGB196", u"Xilinx*FTGB196*"},
    FootprintRow{Vendor::Xilinx, u"RB484", u"Package_BGA:Xilinx_RB484", u"Xilinx*RB484*"},
    FootprintRow{Vendor::Xilinx, u"RB676", u"Package_BGA:Xilinx_RB676", u"Xilinx*RB676*"},
    FootprintRow{Vendor::Xilinx, u"RF1156", u"Package_BGA:Xilinx_RF1156", u"Xilinx*RF1156*"},
    FootprintRow{Vendor::Xilinx, u"RF1157", u"Package_BGA:Xilinx_RF1157_RF1158", u"Xilinx*RF1157*"},
    FootprintRow{Vendor::Xilinx, u"RF1158", u"Package_BGA:Xilinx_RF1157_RF1158", u"Xilinx*RF1158*"},
    FootprintRow{Vendor::Xilinx, u"RF1761", u"Package_BGA:Xilinx_RF1761", u"Xilinx*RF1761*"},
    FootprintRow{Vendor::Xilinx, u"RF1930", u"Package_BGA:Xilinx_RF1930", u"Xilinx*RF1930*"},
    FootprintRow{Vendor::Xilinx, u"RF676", u"Package_BGA:Xilinx_RF676", u"Xilinx*RF676*"},
    FootprintRow{Vendor::Xilinx, u"RF900", u"Package_BGA:Xilinx_RF900", u"Xilinx*RF900*"},
    FootprintRow{Vendor::Xilinx, u"RFG676", u"Package_BGA:Xilinx_RFG676", u"Xilinx*RFG676*"},
    FootprintRow{Vendor::Xilinx, u"RS484", u"Package_BGA:Xilinx_RS484", u"Xilinx*RS484*"},
    FootprintRow{Vendor::Xilinx, u"SBG484", u"Package_BGA:Xilinx_SBG484", u"Xilinx*SBG484*"},
    FootprintRow{Vendor::Xilinx, u"SBG485", u"Package_BGA:Xilinx_SBG485", u"Xilinx*SBG485*"},
};
// clang-format on

std::u16string_view vendorName(Vendor vendor)
{
    switch (vendor) {
    case Vendor::Intel:
        return u"Intel";
    case Vendor::Lattice:
        return u"Lattice";
    case Vendor::Gowin:
        return u"Gowin";
    case Vendor::Microchip:
        return u"Microchip";
    case Vendor::Xilinx:
        break;
    }
    return u"Xilinx";
}

}  // namespace

PackageFootprint packageFootprint(Vendor vendor, std::u16string_view package)
{
    for (const FootprintRow& row : kFootprints) {
        if (row.vendor == vendor && row.package == package)
            return PackageFootprint{row.footprint, std::u16string(row.filter)};
    }
    if (package.empty())
        return {};
    // "-" and "_" in a package's name are written either way in footprints' names.
    std::u16string filter = std::u16string(vendorName(vendor)) + u"*" + std::u16string(package) + u"*";
    for (char16_t& c : filter) {
        if (c == u'-' || c == u'_')
            c = u'?';
    }
    return PackageFootprint{{}, std::move(filter)};
}

}  // namespace kelvane

namespace kelvane {

std::vector<std::pair<Vendor, std::u16string_view>> footprintPackages()
{
    std::vector<std::pair<Vendor, std::u16string_view>> packages;
    for (const FootprintRow& row : kFootprints)
        packages.emplace_back(row.vendor, row.package);
    return packages;
}

}  // namespace kelvane
