#include "ReplacementFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <new>

#include "LockedFile.h"
#include "OutputBatch.h"
#include "ReplacedFiles.h"

namespace kelvane {
namespace {

using Kind = OpenRefusal::Kind;

constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

std::string folderOf(const std::string& native)
{
    const auto slash = native.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

std::string nameOf(const std::string& native)
{
    const auto slash = native.rfind('/');
    return slash == std::string::npos ? native : native.substr(slash + 1);
}

unsigned long long nextTag()
{
    static std::atomic<unsigned long long> counter{0};
    const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    return now * 6364136223846793005ULL + static_cast<unsigned long long>(::getpid()) * 1442695040888963407ULL
        + counter.fetch_add(1) * 2654435761ULL;
}

std::atomic<ReplacementTags> tagSource{nextTag};

}  // namespace

// Hidden, and named after the target where the name fits, so that one left by a
// crash tells what it was.
std::string replacementName(const std::string& targetNative, unsigned long long tag)
{
    constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix = ".";
    for (int i = 0; i < 8; ++i, tag /= 36)
        suffix += kDigits[tag % 36];
    std::string name = nameOf(targetNative);
    name =
        name.size() + 1 + suffix.size() + 4 <= NAME_MAX ? "." + name + suffix + ".new" : ".kelvane" + suffix + ".new";
    const std::string folder = folderOf(targetNative);
    if (targetNative.find('/') == std::string::npos)
        return name;
    return (folder == "/" ? "" : folder) + "/" + name;
}

ReplacementTags setReplacementTags(ReplacementTags tags) noexcept
{
    return tagSource.exchange(tags ? tags : nextTag);
}

namespace {

// Where the target exists, checked as an output and held locked; -1 in target with
// nothing refused where there is none.
bool checkTarget(const std::string& targetNative, std::optional<FileIdentity> input, int& targetFd, struct stat& status,
    OpenRefusal& refusal)
{
    targetFd = -1;
    if (::lstat(targetNative.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return true;
        refusal = refusalOfFailedOpen(targetNative, O_WRONLY, errno);
        return false;
    }
    // Compared before it is opened: the input is held locked by its own reader.
    if (input && S_ISREG(status.st_mode)
        && FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)}
            == *input) {
        refusal = Kind::InputFile;
        return false;
    }
    targetFd = openLockedRegularFile(targetNative, O_WRONLY | O_NOFOLLOW, refusal);
    return targetFd >= 0 && ::fstat(targetFd, &status) == 0;
}

int createNewFile(const std::string& targetNative, std::string& native, OpenRefusal& refusal)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        native = replacementName(targetNative, tagSource.load()());
        // Listed before it exists, so that no signal finds it made but not yet
        // listed: a handler that runs before the open at most unlinks an entry
        // planted at this name, never what a link there points to. A file that
        // could not be listed is not made: a signal would leave it behind.
        if (!registerReplacement(native)) {
            refusal = {Kind::System, ENOMEM};
            return -1;
        }
        const int fd = ::open(native.c_str(), kNewFileFlags, 0666);
        if (fd >= 0)
            return fd;
        const int error = errno;
        forgetReplacement(native);
        errno = error;
        // Whatever holds the name, a file or a link planted there, is left alone.
        if (errno != EEXIST) {
            refusal = refusalOfFailedOpen(native, kNewFileFlags, errno);
            return -1;
        }
    }
    refusal = {Kind::System, EEXIST};
    return -1;
}

void syncFolderOf(const std::string& native) noexcept
{
    const int folder = ::open(folderOf(native).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

// Has the system store the new file's bytes, and closes it.
bool storeAndClose(ReplacementFile& file, int& error) noexcept
{
    bool stored = true;
    while (::fsync(file.fd) != 0) {
        if (errno != EINTR) {
            stored = false;
            error = errno;
            break;
        }
    }
    if (::close(file.fd) != 0 && errno != EINTR && stored) {
        stored = false;
        error = errno;
    }
    file.fd = -1;
    return stored;
}

// The new file stays listed for removal until the batch's commit renames it.
bool deferToBatch(ReplacementFile& file, const std::string& targetNative, int& error) noexcept
{
    const bool closed = ::close(file.fd) == 0 || errno == EINTR;
    if (!closed)
        error = errno;
    file.fd = -1;
    if (closed) {
        try {
            file.batch->defer(file.native, targetNative);
            file.native.clear();
        } catch (const std::bad_alloc&) {
            error = ENOMEM;
            abandonReplacement(file);
            return false;
        }
    }
    abandonReplacement(file);
    return closed;
}

}  // namespace

std::optional<ReplacementFile> startReplacement(
    const std::string& targetNative, std::optional<FileIdentity> input, OpenRefusal& refusal)
{
    ReplacementFile file;
    std::string pinned;
    if (OutputBatch* batch = OutputBatch::current()) {
        pinned = batch->pinned(targetNative);
        file.batch = pinned.empty() ? nullptr : batch;
    }
    const std::string& native = file.batch ? pinned : targetNative;
    struct stat target {};
    if (!checkTarget(native, input, file.targetFd, target, refusal)) {
        if (file.targetFd >= 0)
            ::close(file.targetFd);
        return std::nullopt;
    }
    if (file.batch) {
        const FileIdentity identity{
            static_cast<std::uint64_t>(target.st_dev), static_cast<std::uint64_t>(target.st_ino)};
        refusal = file.batch->admit(file.targetFd >= 0 ? &identity : nullptr);
        if (refusal.kind() != Kind::None) {
            if (file.targetFd >= 0)
                ::close(file.targetFd);
            return std::nullopt;
        }
    }
    file.fd = createNewFile(native, file.native, refusal);
    if (file.fd < 0) {
        if (file.targetFd >= 0)
            ::close(file.targetFd);
        return std::nullopt;
    }
    if (file.targetFd >= 0) {
        // The replacement keeps what the target's owner chose; only root can keep the owner.
        ::fchmod(file.fd, target.st_mode & 07777);
        if (::geteuid() == 0)
            static_cast<void>(::fchown(file.fd, target.st_uid, target.st_gid));
    }
    refusal = {};
    return file;
}

bool finishReplacement(ReplacementFile& file, const std::string& targetNative, int& error) noexcept
{
    if (file.batch)
        return deferToBatch(file, targetNative, error);
    bool stored = storeAndClose(file, error);
    if (stored && ::rename(file.native.c_str(), targetNative.c_str()) != 0) {
        stored = false;
        error = errno;
    }
    if (stored) {
        forgetReplacement(file.native);
        file.native.clear();
        syncFolderOf(targetNative);
    }
    abandonReplacement(file);
    return stored;
}

bool storeReplacement(ReplacementFile& file, int& error) noexcept
{
    const bool stored = storeAndClose(file, error);
    if (file.targetFd >= 0) {
        ::close(file.targetFd);
        file.targetFd = -1;
    }
    if (!stored)
        abandonReplacement(file);
    return stored;
}

bool placeReplacement(ReplacementFile& file, const std::string& targetNative, int& error) noexcept
{
    if (::rename(file.native.c_str(), targetNative.c_str()) != 0) {
        error = errno;
        abandonReplacement(file);
        return false;
    }
    forgetReplacement(file.native);
    file.native.clear();
    syncFolderOf(targetNative);
    return true;
}

void abandonReplacement(ReplacementFile& file) noexcept
{
    if (file.fd >= 0) {
        ::close(file.fd);
        file.fd = -1;
    }
    if (!file.native.empty()) {
        ::unlink(file.native.c_str());
        forgetReplacement(file.native);
        file.native.clear();
    }
    if (file.targetFd >= 0) {
        ::close(file.targetFd);
        file.targetFd = -1;
    }
}

}  // namespace kelvane
