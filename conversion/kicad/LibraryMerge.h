#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// A library holding the symbols of existing, in their order, each replaced by the
// symbol of that name in added, then the rest of added's symbols in natural order
// of their names; the header (version, generator) is added's. Nothing when
// existing is not a symbol library's text.
std::optional<std::string> mergeSymbolLibraries(std::string_view existing, std::string_view added);

}  // namespace kelvane
