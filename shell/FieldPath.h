#pragma once

#include <optional>
#include <string>

namespace kelvane::shell {

// What the text in the path field stands for. People paste paths as file
// managers and terminals copy them: with a line break or blanks around them,
// between quotes, or as a file:// address.

// The text with surrounding blanks and line breaks removed, then one pair of
// surrounding quotes, then a local file:// address turned into its path
// (percent escapes decoded as bytes of the file name).
std::u16string cleanPastedPath(const std::u16string& text);

// The text as it stands when it names an existing file (blanks and all), else
// its cleaned form when that names one, else the text as it stands.
std::u16string pathMeant(const std::u16string& text);

// A folder to start browsing from for a path: the path itself when it is a
// folder, else the folder that holds it, when that exists; as the system
// resolves it (absolute, links followed).
std::optional<std::u16string> folderOfPath(const std::u16string& path);

// The path names an existing folder.
bool namesFolder(const std::u16string& path);

}  // namespace kelvane::shell
