#pragma once

#include "files/SubstituteText.h"

namespace kelvane {

// False for text that no layout claims by its title and whose first rows, read
// in the plain tab layout, mostly hold no pin number and name: a readme or a
// licence, which would convert only to be warned about. Reads the first rows
// alone; text that can't be read is left to the conversion to tell of.
bool looksLikePinout(const SubstituteText& text);

}  // namespace kelvane
