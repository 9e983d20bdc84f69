#include "PackageSymbolPins.h"

#include "FileName.h"
#include "OrderingCode.h"
#include "VendorProfile.h"
#include "files/Utf16.h"

namespace kelvane {

ConvertedPinObserver* PackageSymbolPins::observerFor(std::string_view package)
{
    // Asked again when a file is read again: the pins start over.
    for (auto& [name, pins] : packages_) {
        if (name == package) {
            pins = std::make_unique<SymbolPinCollector>();
            return pins.get();
        }
    }
    packages_.emplace_back(std::string(package), std::make_unique<SymbolPinCollector>());
    return packages_.back().second.get();
}

const SymbolPinCollector* PackageSymbolPins::pinsOf(std::string_view package) const
{
    for (const auto& [name, pins] : packages_) {
        if (name == package)
            return pins.get();
    }
    return nullptr;
}

namespace {

// Upper case, and "_" for what a library name may not hold.
std::u16string libraryText(std::u16string_view text)
{
    std::u16string name;
    for (char16_t c : text) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        const bool kept = (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || std::u16string_view(u"_-.+,").find(c) != std::u16string_view::npos;
        name.push_back(kept ? c : u'_');
    }
    return name;
}

}  // namespace

namespace {

bool holdsDigit(std::u16string_view text)
{
    return text.find_first_of(u"0123456789") != std::u16string_view::npos;
}

// The file's name without its extension, a document number and version before
// the part (UG107-1.07E_GW1N-1 Pinout) and the word Pinout.
std::u16string deviceOfFile(std::u16string_view inputPath)
{
    std::u16string_view stem = fileName(inputPath);
    if (const auto dot = stem.rfind(u'.'); dot != std::u16string_view::npos && dot > 0)
        stem = stem.substr(0, dot);
    if (const auto version = stem.find(u'.'); version != std::u16string_view::npos) {
        const auto end = stem.find_first_of(u"_ ", version);
        if (end != std::u16string_view::npos && holdsDigit(stem.substr(end)))
            stem = stem.substr(end + 1);
    }
    std::u16string device;
    for (const std::u16string& word : nameWords(stem))
        device += (device.empty() ? u"" : u"-") + word;
    return device.empty() ? u"PINOUT" : device;
}

std::vector<std::u16string_view> knownPackages(Vendor vendor)
{
    return vendor->knownPackages ? vendor->knownPackages() : std::vector<std::u16string_view>{};
}

}  // namespace

SymbolName packageSymbolName(
    std::u16string_view device, std::string_view package, std::u16string_view inputPath, Vendor vendor)
{
    // A device line's last word that holds no digit (ES, for an engineering
    // sample) names no part: the file's name does.
    const std::u16string part = holdsDigit(device) ? libraryText(device) : deviceOfFile(inputPath);
    const std::u16string packagePart = libraryText(packageCode(fromLatin1(package), knownPackages(vendor)));
    return orderedName(SymbolName{part + u"-" + packagePart, part, packagePart}, part, vendor);
}

}  // namespace kelvane
