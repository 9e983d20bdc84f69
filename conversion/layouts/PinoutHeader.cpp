#include "PinoutHeader.h"

namespace kelvane {

std::u16string_view statedDevicePackage(std::u16string_view line)
{
    constexpr std::u16string_view kStart = u"Device/Package";
    if (!line.starts_with(kStart))
        return {};
    line.remove_prefix(kStart.size());
    const auto first = line.find_first_not_of(u" \t,");
    if (first == std::u16string_view::npos || first == 0)
        return {};
    line.remove_prefix(first);
    return line.substr(0, line.find_first_of(u" \t,"));
}

}  // namespace kelvane
