#pragma once

#include <string>

namespace kelvane {

// The new files being written beside the outputs they are to replace. A signal
// that ends the program can't unwind the writers that hold them, so the handler
// removes them by this list: no half-written file is left behind.
//
// Register and forget are called by the writer; removeReplacementsNow is for a
// signal handler (it only reads the list and calls unlink).
bool registerReplacement(const std::string& nativePath) noexcept;
void forgetReplacement(const std::string& nativePath) noexcept;
void removeReplacementsNow() noexcept;

// Installs handlers for SIGINT, SIGTERM, SIGHUP and SIGQUIT that remove the
// files of the list and then end the program by the same signal, as it would
// have ended without them.
void removeReplacementsOnSignals() noexcept;

}  // namespace kelvane
