#pragma once

#include <string>

namespace kelvane {

// The system's own account of an errno value, as a reason to show after a message:
// "no space left on device". Its first letter is lower-cased unless it starts an
// abbreviation. Empty for 0, which is no error.
std::u16string systemReason(int error);

}  // namespace kelvane
