#pragma once

#include <string>
#include <string_view>

namespace kelvane::sheets {

// A number cell's stored value as a spreadsheet shows it in its general
// format: "17" for 17 or 17.0, "1.5" for 1.5; text that is no number stays
// as it is.
std::string shownNumber(std::string_view stored);

}  // namespace kelvane::sheets
