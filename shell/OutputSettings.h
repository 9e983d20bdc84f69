#pragma once

namespace kelvane::shell {

// The output choices the dialog remembers between runs, kept in the user's settings.
bool symbolLibraryWanted();
void setSymbolLibraryWanted(bool wanted);
// Forgets them all, back to the defaults.
void forgetOutputSettings();

}  // namespace kelvane::shell
