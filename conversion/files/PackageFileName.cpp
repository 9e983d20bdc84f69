#include "PackageFileName.h"

#include "files/Utf16.h"

namespace kelvane {

std::string packageFileName(std::string_view package)
{
    std::string name;
    for (const char c : package) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '+';
        name.push_back(kept ? c : '-');
    }
    return name;
}

std::u16string packageCsvPath(const std::u16string& inputPath, std::string_view package)
{
    return inputPath + u"." + fromLatin1(packageFileName(package)) + u".csv";
}

}  // namespace kelvane
