#pragma once

#include <string>

#include "OpenRefusal.h"

namespace kelvane {

// Opens a regular file with the given access flags and takes an exclusive lock on
// it, so that no other opener can use it meanwhile. Never blocks: a FIFO or device
// is refused at once. With O_CREAT a missing file is created, and removed again if
// it is refused after all. Opened for writing, a file that was there before and
// that nobody may write is refused as read-only, even where the system would let
// a privileged user write it. Returns the descriptor, or -1 with nothing left open
// and refusal saying why.
int openLockedRegularFile(const std::string& nativePath, int flags, OpenRefusal& refusal);

// Why an open of the path with these flags failed with the system's error number.
OpenRefusal refusalOfFailedOpen(const std::string& nativePath, int flags, int error);

}  // namespace kelvane
