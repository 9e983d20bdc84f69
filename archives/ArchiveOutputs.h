#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "files/FileIdentity.h"

namespace kelvane {

class OutputBatch;

// Where one archive's outputs go: the folder, made and opened for the first of
// them (never through a symbolic link at its name), and the batch that makes
// every output through that open folder, never over the archive itself, at
// most ReadLimits::kArchiveOutputFiles of them, and stores them all at once.
class ArchiveOutputs {
public:
    ArchiveOutputs(std::string folder, const std::string& archivePath);
    // Outputs not committed are removed; a folder made here and left empty too.
    ~ArchiveOutputs();
    ArchiveOutputs(const ArchiveOutputs&) = delete;
    ArchiveOutputs& operator=(const ArchiveOutputs&) = delete;

    // Before an output is made: the folder made and opened the first time, and
    // the batch made current on this thread. Raises std::runtime_error, naming
    // the folder, for one that can't be made, is a file or is a link.
    void prepare();
    // True once an output was refused as one too many: nothing more is to be converted.
    bool isFull() const noexcept;
    std::size_t filesMade() const noexcept;
    // Stores the outputs made and puts each in its target's place. Raises
    // std::runtime_error, naming the output, when that fails.
    void commit();

    const std::string& folder() const noexcept { return folder_; }

private:
    void release() noexcept;

    std::string folder_;
    kelvane::FileIdentity archive_;
    std::unique_ptr<OutputBatch> batch_;
    bool made_ = false;
};

}  // namespace kelvane
