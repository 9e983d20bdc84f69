#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "FileIdentity.h"
#include "OpenRefusal.h"

namespace kelvane {

// Many outputs made into one folder held open, as an archive's members are
// converted. While a batch is current on its thread, an output whose folder is
// the batch's is made through the folder's descriptor (a link planted at the
// folder's name later is never followed); one that is a protected input, or
// past the batch's count of files, is refused; and each new file, written whole,
// takes its target's place only at commit, all of them after one store of the
// file system and before one store of the folder.
class OutputBatch {
public:
    // folderFd is the batch's, closed with it; folderNative is the folder as
    // outputs name it ("out" for "out/pins.txt.csv").
    OutputBatch(int folderFd, std::string folderNative, std::vector<FileIdentity> inputs, std::size_t maxFiles);
    // New files never committed are removed, their targets left as they were.
    ~OutputBatch();
    OutputBatch(const OutputBatch&) = delete;
    OutputBatch& operator=(const OutputBatch&) = delete;

    // The batch that outputs made on this thread go through; nullptr for none.
    static OutputBatch* current() noexcept;
    void makeCurrent() noexcept;
    void stopBeingCurrent() noexcept;

    // The name the system is handed for a target in the batch's folder, through
    // the folder's descriptor; empty for a target elsewhere.
    std::string pinned(const std::string& targetNative) const;
    // Why a new output to the target (of that identity, where it exists) is
    // refused; None when it may be made, and then it is counted.
    OpenRefusal admit(const FileIdentity* target);
    bool isFull() const noexcept { return refusedForCount_; }
    std::size_t filesMade() const noexcept { return filesMade_; }

    // Takes a new file written and closed, to be renamed over its target (as
    // outputs name it) at commit.
    void defer(std::string newNative, std::string targetNative);
    // Stores the new files and renames each over its target. False, with the
    // system's error number and the target that failed, when any of that fails;
    // the new files not renamed are then removed.
    bool commit(int& error, std::string& failedTarget) noexcept;

private:
    struct Pending {
        std::string newNative;
        std::string targetNative;
    };
    void abandonPending() noexcept;

    int folderFd_;
    std::string folderNative_;
    std::string prefix_;
    std::vector<FileIdentity> inputs_;
    std::size_t maxFiles_;
    std::size_t filesMade_ = 0;
    bool refusedForCount_ = false;
    std::vector<Pending> pending_;
};

}  // namespace kelvane
