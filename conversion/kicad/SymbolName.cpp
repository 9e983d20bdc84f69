#include "SymbolName.h"

#include <algorithm>
#include <array>
#include <optional>

#include "AsciiDigit.h"
#include "FileName.h"
#include "OrderingCode.h"
#include "PackageFootprints.h"

namespace kelvane {
namespace {

// The letters that open a package code: ball grids, flip-chip, chip-scale and quad
// flat packages. A code is one of these and at most two more letters, then the pin count.
constexpr std::array<std::u16string_view, 29> kPackageTypes{u"BG", u"CB", u"CF", u"CL", u"CP", u"CS", u"FB", u"FF",
    u"FG", u"FH", u"FL", u"FS", u"FT", u"HC", u"HQ", u"LS", u"NS", u"PQ", u"RB", u"RF", u"RS", u"SB", u"SF", u"TQ",
    u"UB", u"VF", u"VI", u"VQ", u"VS"};
constexpr std::size_t kLongestPackageLetters = 4;

bool isUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

// Letters, digits and "_-.+," are all a library's symbol name may hold.
std::u16string libraryName(std::u16string_view text)
{
    std::u16string name;
    for (const char16_t c : text) {
        if (c >= u'a' && c <= u'z')
            name.push_back(static_cast<char16_t>(c - u'a' + u'A'));
        else if (isUpper(c) || isAsciiDigit(c) || std::u16string_view(u"_-.+,").find(c) != std::u16string_view::npos)
            name.push_back(c);
        else
            name.push_back(u'_');
    }
    return name;
}

std::u16string_view fileStem(std::u16string_view path)
{
    path = fileName(path);
    if (const auto dot = path.rfind(u'.'); dot != std::u16string_view::npos && dot > 0)
        path = path.substr(0, dot);
    // Vendors end a pinout file's name with a word that names no part:
    // xc7a35tcsg324pkg, GW1N-4_Pinout, LFE5U-25F-Pinout.
    for (const std::u16string_view word : {u"pkg", u"pinout"}) {
        if (path.size() <= word.size())
            continue;
        const auto tail = path.substr(path.size() - word.size());
        if (!std::equal(tail.begin(), tail.end(), word.begin(), [](char16_t a, char16_t b) { return (a | 0x20) == b; }))
            continue;
        path.remove_suffix(word.size());
        while (path.size() > 1 && (path.back() == u'_' || path.back() == u'-' || path.back() == u' '))
            path.remove_suffix(1);
        break;
    }
    return path;
}

// Xilinx's files of the Spartan-6, Virtex-5 and Virtex-6 lines name their devices
// without the XC every part number starts with: 6SLX45, 5VLX50T, 6VLX240T.
bool lacksVendorPrefix(std::u16string_view name)
{
    return name.size() > 4 && (name.starts_with(u"6S") || name.starts_with(u"6V") || name.starts_with(u"5V"))
        && isUpper(name[2]) && isUpper(name[3]);
}

// Where the package code starts in an upper-case name, or npos.
std::size_t packageStart(std::u16string_view name)
{
    std::size_t digits = name.size();
    while (digits > 0 && isAsciiDigit(name[digits - 1]))
        --digits;
    if (digits == name.size())
        return std::u16string_view::npos;
    std::size_t letters = digits;
    while (letters > 0 && isUpper(name[letters - 1]))
        --letters;
    // The longest code that fits wins, and the part must keep a digit of its own.
    for (std::size_t start = std::max(letters, digits - std::min(digits, kLongestPackageLetters)); start + 2 <= digits;
         ++start) {
        const auto code = name.substr(start, 2);
        const auto part = name.substr(0, start);
        if (std::find(kPackageTypes.begin(), kPackageTypes.end(), code) != kPackageTypes.end()
            && std::any_of(part.begin(), part.end(), isAsciiDigit))
            return start;
    }
    return std::u16string_view::npos;
}

// Microchip names a pin assignment table after its devices and package:
// MPFS250T_MPFS250TS-FCVG484_Package_Pin_Assignment_Table_Public. The first
// device names the symbol; nothing for a name of another form.
std::optional<SymbolName> pinAssignmentTableName(std::u16string_view stem)
{
    const auto tail = stem.find(u"_PACKAGE_PIN");
    if (tail == std::u16string_view::npos)
        return std::nullopt;
    const std::u16string_view head = stem.substr(0, tail);
    const auto dash = head.rfind(u'-');
    if (dash == std::u16string_view::npos || dash == 0 || dash + 1 == head.size())
        return std::nullopt;
    const std::u16string part(head.substr(0, std::min(dash, head.find(u'_'))));
    const std::u16string package(head.substr(dash + 1));
    return SymbolName{part + u"-" + package, part, package};
}

}  // namespace

SymbolName symbolNameFor(std::u16string_view devicePackage, std::u16string_view inputPath)
{
    std::u16string whole = libraryName(devicePackage.empty() ? fileStem(inputPath) : devicePackage);
    if (devicePackage.empty()) {
        if (auto table = pinAssignmentTableName(whole))
            return std::move(*table);
    }
    if (whole.empty())
        whole = u"PINOUT";
    if (lacksVendorPrefix(whole))
        whole.insert(0, u"XC");
    const std::size_t start = packageStart(whole);
    if (start == std::u16string_view::npos)
        return SymbolName{whole, whole, {}};
    std::u16string part = whole.substr(0, start);
    while (part.back() == u'-' || part.back() == u'_')
        part.pop_back();
    std::u16string package = whole.substr(start);
    return SymbolName{part + u"-" + package, part, package};
}

SymbolName orderedName(SymbolName name, std::u16string_view device, Vendor vendor)
{
    if (auto code = name.package.empty() ? std::nullopt : orderingCode(vendor, device, name.package)) {
        name.name = std::move(code->name);
        name.part = std::move(code->part);
        name.package = std::move(code->package);
        name.packageLabel = std::move(code->packageLabel);
        name.logic = code->logic;
    }
    PackageFootprint footprint = packageFootprint(vendor, name.package);
    name.footprint = footprint.footprint;
    name.footprintFilter = std::move(footprint.filter);
    return name;
}

std::vector<SymbolName> symbolNamesFor(std::u16string_view devicePackage, std::u16string_view inputPath, Vendor vendor)
{
    // Files of two pin-compatible packages are named after both, whatever their
    // device line says: a_pkg_b_pkg.csv.
    const std::u16string stem = libraryName(fileStem(inputPath));
    if (const auto joint = stem.find(u"PKG_"); joint != std::u16string::npos) {
        SymbolName first = symbolNameFor(std::u16string_view(stem).substr(0, joint), u"");
        SymbolName second = symbolNameFor(std::u16string_view(stem).substr(joint + 4), u"");
        if (!first.package.empty() && !second.package.empty()) {
            const std::u16string firstPart = first.part;
            const std::u16string secondPart = second.part;
            return {
                orderedName(std::move(first), firstPart, vendor), orderedName(std::move(second), secondPart, vendor)};
        }
    }
    SymbolName name = symbolNameFor(devicePackage, inputPath);
    const std::u16string part = name.part;
    return {orderedName(std::move(name), part, vendor)};
}

}  // namespace kelvane
