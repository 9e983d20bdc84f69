#include "OutputBatch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "ReplacedFiles.h"

namespace kelvane {
namespace {

thread_local OutputBatch* currentBatch = nullptr;

}  // namespace

OutputBatch::OutputBatch(int folderFd, std::string folderNative, std::vector<FileIdentity> inputs, std::size_t maxFiles)
    : folderFd_(folderFd)
    , folderNative_(std::move(folderNative))
    // The magic link of the descriptor leads to the folder opened, whatever its name now leads to.
    , prefix_("/proc/self/fd/" + std::to_string(folderFd) + "/")
    , inputs_(std::move(inputs))
    , maxFiles_(maxFiles)
{
}

OutputBatch::~OutputBatch()
{
    stopBeingCurrent();
    abandonPending();
    ::close(folderFd_);
}

OutputBatch* OutputBatch::current() noexcept
{
    return currentBatch;
}

void OutputBatch::makeCurrent() noexcept
{
    currentBatch = this;
}

void OutputBatch::stopBeingCurrent() noexcept
{
    if (currentBatch == this)
        currentBatch = nullptr;
}

std::string OutputBatch::pinned(const std::string& targetNative) const
{
    const std::size_t slash = targetNative.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : targetNative.substr(0, slash);
    if (folder != folderNative_)
        return {};
    return prefix_ + targetNative.substr(slash == std::string::npos ? 0 : slash + 1);
}

OpenRefusal OutputBatch::admit(const FileIdentity* target)
{
    if (target && std::find(inputs_.begin(), inputs_.end(), *target) != inputs_.end())
        return OpenRefusal::Kind::InputArchive;
    if (filesMade_ >= maxFiles_) {
        refusedForCount_ = true;
        return OpenRefusal::Kind::TooManyOutputs;
    }
    ++filesMade_;
    return {};
}

void OutputBatch::defer(std::string newNative, std::string targetNative)
{
    pending_.push_back(Pending{std::move(newNative), std::move(targetNative)});
}

bool OutputBatch::commit(int& error, std::string& failedTarget) noexcept
{
    // One store of the file system for all the new files, before any takes a target's place.
    if (!pending_.empty() && ::syncfs(folderFd_) != 0) {
        error = errno;
        failedTarget = pending_.front().targetNative;
        abandonPending();
        return false;
    }
    bool stored = true;
    for (Pending& file : pending_) {
        if (stored && ::rename(file.newNative.c_str(), pinned(file.targetNative).c_str()) != 0) {
            stored = false;
            error = errno;
            failedTarget = file.targetNative;
        }
        if (!stored)
            ::unlink(file.newNative.c_str());
        forgetReplacement(file.newNative);
    }
    pending_.clear();
    while (::fsync(folderFd_) != 0 && errno == EINTR) {}
    return stored;
}

void OutputBatch::abandonPending() noexcept
{
    for (const Pending& file : pending_) {
        ::unlink(file.newNative.c_str());
        forgetReplacement(file.newNative);
    }
    pending_.clear();
}

}  // namespace kelvane
