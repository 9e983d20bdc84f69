/*
 * Builds a Gowin ordering code from a device and package named as in the pinout files. The device
 * is matched against a fixed list of parts, and the package is turned into a code. The two are
 * joined into a full code, with an orderable name when the package code is letters then digits,
 * and a readable label when the package is listed. The lists' columns are also handed out for
 * matching names elsewhere.
 */
#include "GowinOrderingCodes.h"

#include <array>

namespace kelvane {
namespace {

struct GowinPart {
    std::u16string_view files;  // GW1N-1, as the pinout files name it
    // The LV (1.2 V core) option: the UV and UX options of a device share its pinout.
    std::u16string_view code;
    std::u16string_view logic;
};

constexpr std::array kParts{
    GowinPart{u"GW1N-1", u"GW1N-LV1", u"1152 LUT4s"},
    GowinPart{u"GW1N-4", u"GW1N-LV4", u"4608 LUT4s"},
    GowinPart{u"GW1N-9", u"GW1N-LV9", u"8640 LUT4s"},
    GowinPart{u"GW1NR-9", u"GW1NR-LV9", u"8640 LUT4s"},
    GowinPart{u"GW1NS-4", u"GW1NS-LV4", u"4608 LUT4s"},
    GowinPart{u"GW1NZ-1", u"GW1NZ-LV1", u"1152 LUT4s"},
    GowinPart{u"GW2A-18", u"GW2A-LV18", u"20736 LUT4s"},
    GowinPart{u"GW2A-55", u"GW2A-LV55", u"54720 LUT4s"},
    GowinPart{u"GW2AR-18", u"GW2AR-LV18", u"20736 LUT4s"},
};

struct GowinPackage {
    std::u16string_view code;  // the same in the files and the ordering code
    std::u16string_view label;
};

constexpr std::array kPackages{
    GowinPackage{u"QN32", u"QFN-32"},
    GowinPackage{u"QN48", u"QFN-48"},
    GowinPackage{u"QN88", u"QFN-88"},
    GowinPackage{u"LQ100", u"LQFP-100"},
    GowinPackage{u"LQ144", u"LQFP-144"},
    GowinPackage{u"LQ176", u"LQFP-176"},
    GowinPackage{u"EQ144", u"eLQFP-144"},
    GowinPackage{u"MG160", u"MBGA-160"},
    GowinPackage{u"PG256", u"PBGA-256"},
    GowinPackage{u"PG484", u"PBGA-484"},
};

// A part matches when the device's words name the part's file name with its words run together;
// the first match in list order is taken, and nullptr means the device is not listed.
const GowinPart* findPart(std::u16string_view device)
{
    const std::vector<std::u16string> words = nameWords(device);
    for (const GowinPart& part : kParts) {
        std::u16string code;
        for (const std::u16string& word : nameWords(part.files))
            code += word;
        if (wordsName(words, code))
            return &part;
    }
    return nullptr;
}

// True only for one or more capitals followed by digits to the end: "LQ144" passes, while "144",
// "LQ144A" and "lq144" fail.
bool isCode(std::u16string_view package)
{
    const auto digits = package.find_first_of(u"0123456789");
    return digits != std::u16string_view::npos && digits > 0
        && package.find_first_not_of(u"0123456789", digits) == std::u16string_view::npos
        && package.substr(0, digits).find_first_not_of(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::u16string_view::npos;
}

}  // namespace

std::optional<OrderingCode> gowinOrderingCode(std::u16string_view device, std::u16string_view package)
{
    const GowinPart* part = findPart(device);
    if (!part)
        return std::nullopt;
    const std::u16string code = packageCode(package, gowinPackages());
    // The first field joins part and package codes with a hyphen, so "GW1N-LV4" and "LQ144" give
    // "GW1N-LV4-LQ144"; the name starts empty.
    OrderingCode ordered{std::u16string(part->code) + u"-" + code, std::u16string(part->code), code, {}, part->logic};
    if (isCode(code))
        ordered.name = ordered.part + code + u"x";
    // A code missing from kPackages leaves the label unset.
    for (const GowinPackage& known : kPackages) {
        if (known.code == code)
            ordered.packageLabel = std::u16string(known.label);
    }
    return ordered;
}

std::vector<std::u16string_view> gowinParts()
{
    return columnOf(kParts, &GowinPart::files);
}

std::vector<std::u16string_view> gowinPackages()
{
    return columnOf(kPackages, &GowinPackage::code);
}

}  // namespace kelvane
