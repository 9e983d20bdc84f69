#pragma once

#include <string>

#include "FileIdentity.h"

namespace kelvane {

// Text that is read in place of a file's own bytes, such as the rows of a
// spreadsheet set out as tab-separated lines. The descriptor stays the
// caller's and is read from its start at each open; outputs are named and
// guarded as the file's.
struct SubstituteText {
    int descriptor = -1;
    // The file's full path, which errors name.
    std::u16string fullPath;
    FileIdentity identity;
};

}  // namespace kelvane
