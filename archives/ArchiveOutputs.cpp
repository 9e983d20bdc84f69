#include "ArchiveOutputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "OutputFolder.h"
#include "files/OutputBatch.h"
#include "files/ShellQuote.h"
#include "files/SystemReason.h"
#include "files/Utf16.h"
#include "spreadsheets/ReadLimits.h"

namespace kelvane {

namespace {

std::string reasonOf(int error)
{
    return kelvane::toUtf8(kelvane::systemReason(error));
}

// The folder's descriptor; its last name is never followed, so that a link
// planted there can't send the outputs to where it leads.
int openFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    const int error = errno;
    struct stat status {};
    if (::lstat(folder.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        throw std::runtime_error(kelvane::shellQuote(folder)
            + " is a symbolic link: outputs are not written where it leads (remove it, or name the folder with -o)");
    }
    throw std::runtime_error("can't open the folder " + kelvane::shellQuote(folder) + " (" + reasonOf(error) + ")");
}

}  // namespace

ArchiveOutputs::ArchiveOutputs(std::string folder, const std::string& archivePath)
    : folder_(std::move(folder))
{
    struct stat status {};
    if (::stat(archivePath.c_str(), &status) == 0)
        archive_ = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

ArchiveOutputs::~ArchiveOutputs()
{
    release();
}

void ArchiveOutputs::prepare()
{
    if (!batch_) {
        // A link at the name is refused before a folder is made through it.
        struct stat status {};
        if (::lstat(folder_.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            made_ = makeOutputFolder(folder_);
        batch_ = std::make_unique<kelvane::OutputBatch>(
            openFolder(folder_), folder_, std::vector{archive_}, kelvane::sheets::ReadLimits::kArchiveOutputFiles);
    }
    batch_->makeCurrent();
}

bool ArchiveOutputs::isFull() const noexcept
{
    return batch_ && batch_->isFull();
}

std::size_t ArchiveOutputs::filesMade() const noexcept
{
    return batch_ ? batch_->filesMade() : 0;
}

void ArchiveOutputs::commit()
{
    if (!batch_)
        return;
    batch_->stopBeingCurrent();
    int error = 0;
    std::string failed;
    const bool stored = batch_->commit(error, failed);
    release();
    if (!stored)
        throw std::runtime_error("can't store " + kelvane::shellQuote(failed) + " (" + reasonOf(error) + ")");
}

void ArchiveOutputs::release() noexcept
{
    batch_.reset();
    // Every member converted may have failed; a folder that holds something is left alone.
    if (made_)
        removeIfEmpty(folder_);
    made_ = false;
}

}  // namespace kelvane
