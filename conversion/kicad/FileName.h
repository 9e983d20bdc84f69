#pragma once

#include <string_view>

namespace kelvane {

// The last part of a path, after its last slash.
constexpr std::u16string_view fileName(std::u16string_view path)
{
    const auto slash = path.rfind(u'/');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace kelvane
