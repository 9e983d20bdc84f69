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
    return line.substr(0, line.find_first_of(" \t,"));
}

}  // namespace kelvane
