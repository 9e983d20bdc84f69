#pragma once

#include <optional>
#include <string>

#include "FileIdentity.h"
#include "OpenRefusal.h"

namespace kelvane {

class OutputBatch;

// A new file written beside a target and then renamed over it, as editors save:
// whoever reads the target sees the old file or the whole new one, never a part.
struct ReplacementFile {
    int fd = -1;         // the new file, open for writing
    int targetFd = -1;   // the target, held locked and never written; -1 where there is none
    std::string native;  // the new file's name
    // The batch that renames it over its target at its commit, after one store
    // of them all; nullptr where the file is stored and renamed on its own.
    OutputBatch* batch = nullptr;
};

// Checks the target as an output (not a link, folder, device or FIFO, not
// read-only, not locked by another opener, not the input under another name)
// and creates the new file in its folder with the target's permissions. Nothing
// with a refusal that says why; nothing is created or changed then.
std::optional<ReplacementFile> startReplacement(
    const std::string& targetNative, std::optional<FileIdentity> input, OpenRefusal& refusal);

// Has the system store the new file and renames it over the target. False, with
// the system's error number and the new file removed, when either fails. A file
// of a batch (see OutputBatch.h) is closed and left to the batch's commit.
bool finishReplacement(ReplacementFile& file, const std::string& targetNative, int& error) noexcept;

// For a set of files replaced together: has the system store the new file and
// closes it and the target, keeping the new file beside the target until
// placeReplacement renames it, so that many can wait without a descriptor each.
// False, with the system's error number and the new file removed, when it fails.
bool storeReplacement(ReplacementFile& file, int& error) noexcept;
// Renames a stored new file over its target. False, with the system's error
// number and the new file removed, when that fails.
bool placeReplacement(ReplacementFile& file, const std::string& targetNative, int& error) noexcept;

// Removes the new file and lets the target go, as it was.
void abandonReplacement(ReplacementFile& file) noexcept;

// The new file's name for a target, from a tag that no other writer is likely to
// use at once; a name that is taken (by a file, or a link planted there) is never
// opened, and the next tag is tried.
std::string replacementName(const std::string& targetNative, unsigned long long tag);
// Where the tags come from; a test sets its own, to know the names in advance.
using ReplacementTags = unsigned long long (*)();
ReplacementTags setReplacementTags(ReplacementTags tags) noexcept;

}  // namespace kelvane
