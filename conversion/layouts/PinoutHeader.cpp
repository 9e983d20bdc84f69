#include "PinoutHeader.h"

namespace kelvane {

std::string_view statedDevicePackage(std::string_view line)
{
    constexpr std::string_view kStart = "Device/Package";
    if (!line.starts_with(kStart))
        return {};
    line.remove_prefix(kStart.size());
    const auto first = line.find_first_not_of(" \t,");
    if (first == std::string_view::npos || first == 0)
        return {};
    line.remove_prefix(first);
    // Looked at no further than a name can go.
    std::size_t end = 0;
    while (end < line.size() && end <= kMaxDevicePackageLength && line[end] != ' ' && line[end] != '\t'
        && line[end] != ',')
        ++end;
    return end <= kMaxDevicePackageLength ? line.substr(0, end) : std::string_view();
}

}  // namespace kelvane
