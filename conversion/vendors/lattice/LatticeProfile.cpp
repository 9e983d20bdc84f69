/*
 * Assembles the vendor profile from family prefixes, footprints for six packages and two bank
 * hooks. bankOf gives a row's bank from a digit key or from the supply name the row carries.
 * blockName asks processorUnitName first; failing that, it scans the block's pins for a _D tag
 * followed by digits to name a DCU, and otherwise falls back to SERDES and the bank.
 */
#include "LatticeProfile.h"

#include "kicad/VendorProfile.h"

#include "LatticePinKinds.h"
#include "LatticeOrderingCodes.h"
#include "kicad/AsciiDigit.h"
#include "kicad/BankNaming.h"
#include "kicad/PinClassifier.h"
#include "kicad/UnitLayout.h"
#include "files/Utf16.h"
namespace kelvane {
namespace {

// Each rule pairs a part-code prefix with a family name and page; none of these prefixes starts
// another.
const FamilyRule kFamilies[] = {
    FamilyRule{u"LFE5", u"ECP5", u"https://www.latticesemi.com/Products/FPGAandCPLD/ECP5"},
    FamilyRule{u"LIFCL", u"CrossLink-NX", u"https://www.latticesemi.com/Products/FPGAandCPLD/CrossLink-NX"},
    FamilyRule{u"ICE40", u"iCE40", u"https://www.latticesemi.com/Products/FPGAandCPLD/iCE40"},
};

// Checked against KiCad 9's footprint library; generic footprints only where the
// package's body, pitch and ball layout are the ones named.
// clang-format off
const FootprintRow kFootprints[] = {
    FootprintRow{u"CABGA381", u"Package_BGA:Lattice_caBGA-381_17x17mm_Layout20x20_P0.8mm", u"Lattice*caBGA?381*"},
    FootprintRow{u"CABGA756", u"Package_BGA:Lattice_caBGA-756_27x27mm_Layout32x32_P0.8mm", u"Lattice*caBGA?756*"},
    FootprintRow{u"CB132", u"Package_BGA:Lattice_iCE40_csBGA-132_8x8mm_Layout14x14_P0.5mm", u"Lattice*csBGA?132*"},
    FootprintRow{u"CABGA256", u"Package_BGA:BGA-256_14.0x14.0mm_Layout16x16_P0.8mm_Ball0.45mm_Pad0.32mm_NSMD", u"BGA?256?14.0x14.0mm?Layout16x16?P0.8mm*"},
    FootprintRow{u"CT256", u"Package_BGA:BGA-256_14.0x14.0mm_Layout16x16_P0.8mm_Ball0.45mm_Pad0.32mm_NSMD", u"BGA?256?14.0x14.0mm?Layout16x16?P0.8mm*"},
    FootprintRow{u"TQ144", u"Package_QFP:TQFP-144_20x20mm_P0.5mm", u"TQFP?144?20x20mm?P0.5mm*"},
};
// clang-format on

std::u16string bankOf(std::u16string_view key, std::u16string_view upper)
{
    // A key of digits alone is the bank itself; otherwise the supply name decides, with SPI_VCCIO
    // tried before plain VCCIO.
    if (allDigits(key))
        return std::u16string(key);
    // iCE40 powers its configuration port from bank 1: SPI_VCCIO1.
    if (std::u16string bank = bankAfter(upper, u"SPI_VCCIO", false); !bank.empty())
        return bank;
    return bankAfter(upper, u"VCCIO", false);
}

// The DCU a Lattice lane names (HDTXP0_D1CH0 is of DCU1); empty when none does.
std::u16string dualChannelUnit(const std::vector<UnitPin>& pins)
{
    // Pins are scanned in order, and the first _D followed by at least one digit decides, so
    // HDTXP0_D1CH0 gives DCU1. A _D followed by a letter is skipped and the search goes on from
    // the next character.
    for (const UnitPin& pin : pins) {
        const std::u16string upper = fromLatin1(upperAscii(pin.pin->name));
        for (auto at = upper.find(u"_D"); at != std::u16string::npos; at = upper.find(u"_D", at + 1)) {
            std::size_t end = at + 2;
            while (end < upper.size() && isAsciiDigit(upper[end]))
                ++end;
            if (end > at + 2)
                return u"DCU" + upper.substr(at + 2, end - at - 2);
        }
    }
    return {};
}

std::u16string blockName(bool, bool processor, const std::u16string& bank, const std::vector<UnitPin>& pins)
{
    // A processor name takes precedence; a block in bank 2 with no lane tag becomes SERDES 2.
    if (std::u16string name = processorUnitName(processor, bank, pins); !name.empty())
        return name;
    const std::u16string dcu = dualChannelUnit(pins);
    return dcu.empty() ? u"SERDES " + bank : dcu;
}
}  // namespace

// Among the bank hooks only bankOf and blockName are set; the rest keep their defaults.
const VendorProfile kLatticeProfile{
    .name = u"Lattice",
    .joinedPinNames = true,
    .pinKindRules = latticePinKinds(),
    .families = kFamilies,
    .pinoutsPage = u"https://www.latticesemi.com/Products/FPGAandCPLD",
    .orderingCode = latticeOrderingCode,
    .knownPackages = latticePackages,
    .footprints = kFootprints,
    .banks = {.bankOf = bankOf, .blockName = blockName},
};

}  // namespace kelvane
