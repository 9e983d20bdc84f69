#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "OpenRefusal.h"

namespace kelvane {

// Paths of this many characters or more are refused, before and after resolution.
inline constexpr std::size_t kMaxPathLength = 260;

// A folder as the system resolves it (absolute, links followed), or nothing when
// it cannot be resolved.
std::optional<std::u16string> realFolder(const std::u16string& folder);

// The folder part of a path as written, without its last slash: "." for a bare
// name, "/" for a name right under the root.
std::u16string folderPartOf(const std::u16string& path);

// The file the path names, as a full path: its folder resolved through the file
// system (links and ".." as the system follows them), then its last name. When
// the folder doesn't exist, the path made absolute against the current folder and
// normalised lexically. Empty when the path is empty or the current folder can't
// be had.
std::optional<std::u16string> fullPathOf(const std::u16string& path);

// What Open and Create check before opening the file: the path's length,
// its full path and its length. On success, the full path and the UTF-8 name to
// hand to the system; otherwise refusal says why.
struct ResolvedPath {
    std::u16string full;
    std::string native;
};
std::optional<ResolvedPath> resolveForOpen(const std::u16string& path, OpenRefusal& refusal);

}  // namespace kelvane
