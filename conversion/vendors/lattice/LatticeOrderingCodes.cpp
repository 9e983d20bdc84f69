/*
 * Turns a device name and a package into an ordering code for the parts in kParts.
 * latticeOrderingCode finds the part with findPart, which also accepts the ECP5 prefix from
 * fileFormOf and a code without its trailing F. It maps the package through packageCode against
 * latticePackages, then uses kPackages for the label and, for SpeedAndPackage parts, for the
 * letter code. latticePackages is also the profile's list of known packages, so kPackages decides
 * both which packages are recognised and how they are rewritten.
 */
#include "LatticeOrderingCodes.h"

#include <array>

namespace kelvane {
namespace {

// Chosen per row of kParts; it only matters for packages whose ordering code differs from the
// files' name.
enum class Scheme {
    SpeedAndPackage,  // LFE5U-45F-6BG381C: the package by its letter code
    Package,          // ICE40HX8K-CT256: the files' package code itself
};

// logic is copied into the ordering code as it stands, and is empty where the table gives no size.
struct LatticePart {
    std::u16string_view code;
    std::u16string_view logic;
    Scheme scheme;
};

constexpr std::array kParts{
    LatticePart{u"LFE5U-12F", u"12k LUTs", Scheme::SpeedAndPackage},
    LatticePart{u"LFE5U-25F", u"24k LUTs", Scheme::SpeedAndPackage},
    LatticePart{u"LFE5U-45F", u"44k LUTs", Scheme::SpeedAndPackage},
    LatticePart{u"LFE5U-85F", u"84k LUTs", Scheme::SpeedAndPackage},
    LatticePart{u"LFE5UM-25F", u"24k LUTs", Scheme::SpeedAndPackage},
    LatticePart{u"LFE5UM-45F", u"44k LUTs", Scheme::SpeedAndPackage},
    LatticePart{u"LFE5UM-85F", u"84k LUTs", Scheme::SpeedAndPackage},
    LatticePart{u"LFE5UM5G-25F", u"24k LUTs", Scheme::SpeedAndPackage},
    LatticePart{u"LFE5UM5G-45F", u"44k LUTs", Scheme::SpeedAndPackage},
    LatticePart{u"LFE5UM5G-85F", u"84k LUTs", Scheme::SpeedAndPackage},
    LatticePart{u"LIFCL-17", u"", Scheme::SpeedAndPackage},
    LatticePart{u"LIFCL-40", u"", Scheme::SpeedAndPackage},
    LatticePart{u"ICE40HX1K", u"1280 LUTs", Scheme::Package},
    LatticePart{u"ICE40HX4K", u"3520 LUTs", Scheme::Package},
    LatticePart{u"ICE40HX8K", u"7680 LUTs", Scheme::Package},
    LatticePart{u"ICE40LP1K", u"1280 LUTs", Scheme::Package},
    LatticePart{u"ICE40LP4K", u"3520 LUTs", Scheme::Package},
    LatticePart{u"ICE40LP8K", u"7680 LUTs", Scheme::Package},
    LatticePart{u"ICE40UP5K", u"5280 LUTs", Scheme::Package},
};

struct LatticePackage {
    std::u16string_view files;  // as the pinout files' columns name it
    std::u16string_view code;   // in the ordering code; the files' own for iCE40
    std::u16string_view label;
};

// Each files name appears once, so a package code matches at most one row. Rows whose code equals
// files make the SpeedAndPackage rewrite skip them.
constexpr std::array kPackages{
    LatticePackage{u"CABGA256", u"BG256", u"caBGA-256"},
    LatticePackage{u"CABGA381", u"BG381", u"caBGA-381"},
    LatticePackage{u"CABGA400", u"BG400", u"caBGA-400"},
    LatticePackage{u"CABGA554", u"BG554", u"caBGA-554"},
    LatticePackage{u"CABGA756", u"BG756", u"caBGA-756"},
    LatticePackage{u"CSFBGA285", u"MG285", u"csfBGA-285"},
    LatticePackage{u"CSFBGA121", u"MG121", u"csfBGA-121"},
    LatticePackage{u"CSFBGA289", u"MG289", u"csfBGA-289"},
    LatticePackage{u"QFN72", u"SG72", u"QFN-72"},
    LatticePackage{u"CT256", u"CT256", u"caBGA-256"},
    LatticePackage{u"BG121", u"BG121", u"caBGA-121"},
    LatticePackage{u"CB132", u"CB132", u"csBGA-132"},
    LatticePackage{u"CM81", u"CM81", u"ucBGA-81"},
    LatticePackage{u"CM121", u"CM121", u"ucBGA-121"},
    LatticePackage{u"CM225", u"CM225", u"ucBGA-225"},
    LatticePackage{u"TQ144", u"TQ144", u"TQFP-144"},
    LatticePackage{u"VQ100", u"VQ100", u"VQFP-100"},
    LatticePackage{u"SG48", u"SG48", u"QFN-48"},
};

// ECP5's files name the part after the family: ECP5U45, ECP5UM-85.
std::u16string fileFormOf(std::u16string_view compact)
{
    // Only the first four characters are replaced, so LFE5U45F becomes ECP5U45F; any other code
    // comes back unchanged.
    std::u16string form(compact);
    if (form.starts_with(u"LFE5"))
        form.replace(0, 4, u"ECP5");
    return form;
}

// Joins the words nameWords gives for the code with nothing between them, so a part code is
// compared in one piece against the device's words.
std::u16string compact(std::u16string_view code)
{
    std::u16string text;
    for (const std::u16string& word : nameWords(code))
        text += word;
    return text;
}

// The longest part's code that the name's words make up, with or without the F
// that ends ECP5's codes.
const LatticePart* findPart(std::u16string_view device)
{
    // Each code is tried as it stands and in its file form, then, if neither is named and it ends
    // in F, both again without the F. This way a device written with 45 where the table has 45F
    // still matches.
    const std::vector<std::u16string> words = nameWords(device);
    const LatticePart* found = nullptr;
    for (const LatticePart& part : kParts) {
        std::u16string code = compact(part.code);
        bool named = wordsName(words, code) || wordsName(words, fileFormOf(code));
        if (!named && code.ends_with(u'F')) {
            code.pop_back();
            named = wordsName(words, code) || wordsName(words, fileFormOf(code));
        }
        // The longest table code wins, measured on the code as the table writes it; ties keep the
        // earlier row.
        if (named && (!found || part.code.size() > found->code.size()))
            found = &part;
    }
    return found;
}

}  // namespace

// Returns nullopt only when no part is found; the package itself never makes it fail.
std::optional<OrderingCode> latticeOrderingCode(std::u16string_view device, std::u16string_view package)
{
    const LatticePart* part = findPart(device);
    if (!part)
        return std::nullopt;
    const std::u16string code = packageCode(package, latticePackages());
    // The name stays empty until one of the two return paths sets it.
    OrderingCode ordered{{}, std::u16string(part->code), code, {}, part->logic};
    // For ICE40HX8K in CT256, the row gives the label caBGA-256, but files equals code, so the
    // loop runs out and the name becomes ICE40HX8K-CT256. A LIFCL part in CT256 ends the same way,
    // as LIFCL-17-CT256.
    for (const LatticePackage& known : kPackages) {
        if (known.files != code)
            continue;
        ordered.packageLabel = std::u16string(known.label);
        // For LFE5U-45F in CABGA381, the label becomes caBGA-381, and since BG381 differs from
        // CABGA381 the name is LFE5U-45F-xBG381.
        if (part->scheme == Scheme::SpeedAndPackage && known.files != known.code) {
            ordered.name = ordered.part + u"-x" + std::u16string(known.code);
            return ordered;
        }
    }
    // iCE40's files name the package by its code; a package the table doesn't
    // know keeps the files' name.
    ordered.name = ordered.part + u"-" + code;
    return ordered;
}

std::vector<std::u16string_view> latticeParts()
{
    return columnOf(kParts, &LatticePart::code);
}

std::vector<std::u16string_view> latticePackages()
{
    // These files names are also what packageCode is matched against in latticeOrderingCode.
    return columnOf(kPackages, &LatticePackage::files);
}

}  // namespace kelvane
