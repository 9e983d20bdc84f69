/*
 * Builds an ordering code from a device name and a package, both as the pinout files spell them.
 * intelOrderingCode finds the device's entry in kParts and turns the package into the files' code
 * with packageCode, matched against intelPackages. By the part's Scheme, it then rewrites the name
 * from kSizeCodes or kKindLetters. intelPackages is also the profile's list of known packages, so
 * a package added to kSizeCodes or to the legacy names is both recognised and mapped.
 */
#include "IntelOrderingCodes.h"

#include <algorithm>
#include <array>

namespace kelvane {
namespace {

// Picks how intelOrderingCode rewrites the name once the part is found; each kParts row names one.
enum class Scheme {
    SizeCode,     // 5CEBA2F23C7: the package's kind and size in millimetres
    PinsAndKind,  // EPF10K10TC144-3: a letter for the kind, then temperature and pins
};

// One row of kParts: the code the device name must contain, the logic size copied into the
// ordering code (empty where the table gives none), and the Scheme.
struct IntelPart {
    std::u16string_view code;
    std::u16string_view logic;
    Scheme scheme;
};

// Only the lines whose pinout files name a device exactly as its part number
// starts: other lines put transceiver or option letters between the two.
constexpr std::array kParts{
    IntelPart{u"EP4CE6", u"6272 LEs", Scheme::SizeCode},
    IntelPart{u"EP4CE10", u"10320 LEs", Scheme::SizeCode},
    IntelPart{u"EP4CE15", u"15408 LEs", Scheme::SizeCode},
    IntelPart{u"EP4CE22", u"22320 LEs", Scheme::SizeCode},
    IntelPart{u"EP4CE30", u"28848 LEs", Scheme::SizeCode},
    IntelPart{u"EP4CE40", u"39600 LEs", Scheme::SizeCode},
    IntelPart{u"EP4CE55", u"55856 LEs", Scheme::SizeCode},
    IntelPart{u"EP4CE75", u"75408 LEs", Scheme::SizeCode},
    IntelPart{u"EP4CE115", u"114480 LEs", Scheme::SizeCode},
    IntelPart{u"5CEBA2", u"25k LEs", Scheme::SizeCode},
    IntelPart{u"5CEBA4", u"49k LEs", Scheme::SizeCode},
    IntelPart{u"5CEBA5", u"77k LEs", Scheme::SizeCode},
    IntelPart{u"5CEBA7", u"149.5k LEs", Scheme::SizeCode},
    IntelPart{u"5CEBA9", u"301k LEs", Scheme::SizeCode},
    IntelPart{u"5CEFA2", u"25k LEs", Scheme::SizeCode},
    IntelPart{u"5CEFA4", u"49k LEs", Scheme::SizeCode},
    IntelPart{u"5CEFA5", u"77k LEs", Scheme::SizeCode},
    IntelPart{u"5CEFA7", u"149.5k LEs", Scheme::SizeCode},
    IntelPart{u"5CEFA9", u"301k LEs", Scheme::SizeCode},
    IntelPart{u"EPF10K10", u"", Scheme::PinsAndKind},
    IntelPart{u"EPF10K20", u"", Scheme::PinsAndKind},
    IntelPart{u"EPF10K30", u"", Scheme::PinsAndKind},
    IntelPart{u"EPF10K40", u"", Scheme::PinsAndKind},
    IntelPart{u"EPF10K50", u"", Scheme::PinsAndKind},
    IntelPart{u"EPF10K70", u"", Scheme::PinsAndKind},
    IntelPart{u"EPF10K100", u"", Scheme::PinsAndKind},
};

// Maps a package as the files name it to the size code written into the part number and to the
// label shown for it.
struct SizeCode {
    std::u16string_view files;  // F484
    std::u16string_view code;   // F23: 23 x 23 mm
    std::u16string_view label;
};

// Only packages listed here get the size-code rewrite; any other package keeps the hyphenated
// fallback name and an empty label.
constexpr std::array kSizeCodes{
    SizeCode{u"F256", u"F17", u"FineLine BGA-256"},
    SizeCode{u"F484", u"F23", u"FineLine BGA-484"},
    SizeCode{u"F672", u"F27", u"FineLine BGA-672"},
    SizeCode{u"F780", u"F29", u"FineLine BGA-780"},
    SizeCode{u"F896", u"F31", u"FineLine BGA-896"},
    SizeCode{u"F1152", u"F35", u"FineLine BGA-1152"},
    SizeCode{u"U256", u"U14", u"Ultra FineLine BGA-256"},
    SizeCode{u"U324", u"U15", u"Ultra FineLine BGA-324"},
    SizeCode{u"U484", u"U19", u"Ultra FineLine BGA-484"},
    SizeCode{u"U672", u"U23", u"Ultra FineLine BGA-672"},
    SizeCode{u"E144", u"E22", u"EQFP-144"},
};

struct KindLetter {
    std::u16string_view kind;  // TQFP, as "144-Pin TQFP" names it
    std::u16string_view letter;
};

// Package kinds whose code is the kind's name followed by the pin count. None of the four is a
// prefix of another, so at most one matches a given code.
constexpr std::array kKindLetters{
    KindLetter{u"PLCC", u"L"},
    KindLetter{u"TQFP", u"T"},
    KindLetter{u"PQFP", u"Q"},
    KindLetter{u"RQFP", u"R"},
};

// Keeps the longest code that wordsName accepts for the device's words, so a longer code is never
// lost to a shorter one that also matches. Because the comparison is strict, an equal-length later
// match leaves the earlier one. The result is null when no code is accepted.
const IntelPart* findPart(std::u16string_view device)
{
    const std::vector<std::u16string> words = nameWords(device);
    const IntelPart* found = nullptr;
    for (const IntelPart& part : kParts) {
        if (wordsName(words, part.code) && (!found || part.code.size() > found->code.size()))
            found = &part;
    }
    return found;
}

}  // namespace

// Returns nullopt only when no part is found. Otherwise the name starts as the part code, a hyphen
// and the package code, and the label starts empty, until a table row replaces both.
std::optional<OrderingCode> intelOrderingCode(std::u16string_view device, std::u16string_view package)
{
    const IntelPart* part = findPart(device);
    if (!part)
        return std::nullopt;
    const std::u16string code = packageCode(package, intelPackages());
    OrderingCode ordered{std::u16string(part->code) + u"-" + code, std::u16string(part->code), code, {}, part->logic};
    // For a SizeCode part, F484 matches the F484 row, so 5CEBA2 becomes 5CEBA2F23x with the label
    // FineLine BGA-484.
    if (part->scheme == Scheme::SizeCode) {
        for (const SizeCode& size : kSizeCodes) {
            if (size.files == code) {
                ordered.name = ordered.part + std::u16string(size.code) + u"x";
                ordered.packageLabel = std::u16string(size.label);
            }
        }
        return ordered;
    }
    for (const KindLetter& kind : kKindLetters) {
        // These are the characters after the kind's name. The min keeps substr from throwing when
        // the code is shorter than the kind, which leaves pins empty so the test below fails.
        const std::u16string_view pins = std::u16string_view(code).substr(std::min(code.size(), kind.kind.size()));
        // For EPF10K10 in TQFP144, pins is 144, so the name becomes EPF10K10Tx144 and the label
        // TQFP-144. A code with no digits, or with letters after them, keeps the fallback.
        if (code.starts_with(kind.kind) && !pins.empty()
            && pins.find_first_not_of(u"0123456789") == std::u16string_view::npos) {
            ordered.name = ordered.part + std::u16string(kind.letter) + u"x" + std::u16string(pins);
            ordered.packageLabel = std::u16string(kind.kind) + u"-" + std::u16string(pins);
        }
    }
    return ordered;
}

std::vector<std::u16string_view> intelParts()
{
    return columnOf(kParts, &IntelPart::code);
}

std::vector<std::u16string_view> intelPackages()
{
    // These are the size-code files names plus the four legacy names, which are the forms the
    // kind-letter branch can parse.
    std::vector<std::u16string_view> packages = columnOf(kSizeCodes, &SizeCode::files);
    for (const std::u16string_view legacy : {u"PLCC84", u"TQFP144", u"PQFP208", u"RQFP240"})
        packages.push_back(legacy);
    return packages;
}

}  // namespace kelvane
