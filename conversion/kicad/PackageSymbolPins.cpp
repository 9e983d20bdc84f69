#include "PackageSymbolPins.h"

#include "files/Utf16.h"
#include "packages/PackageFileName.h"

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

SymbolName packageSymbolName(std::u16string_view device, std::string_view package, std::u16string_view inputPath)
{
    const std::u16string part = device.empty() ? symbolNameFor(u"", inputPath).part : libraryText(device);
    const std::u16string packagePart = libraryText(fromLatin1(packageFileName(package)));
    return SymbolName{part + u"-" + packagePart, part, packagePart};
}

}  // namespace kelvane
