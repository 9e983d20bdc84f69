#include "LockedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelvane {
namespace {

using Kind = OpenRefusal::Kind;

constexpr int kAlways = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

bool isSymbolicLink(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A file nobody may write is read-only, also for a privileged user.
bool hasNoWriteBit(const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool isReadOnlyRegularFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && hasNoWriteBit(status);
}

}  // namespace

OpenRefusal refusalOfFailedOpen(const std::string& path, int flags, int error)
{
    switch (error) {
    case ENOENT:
        // With O_CREAT only a missing folder stops the open.
        return (flags & O_CREAT) ? Kind::NoSuchFolder : Kind::NoSuchFile;
    case ENOTDIR:
        return Kind::NoSuchFolder;
    case EISDIR:
        return Kind::Folder;
    case EACCES:
        return (flags & O_ACCMODE) != O_RDONLY && isReadOnlyRegularFile(path) ? Kind::ReadOnlyFile
                                                                              : Kind::PermissionDenied;
    case EROFS:
        return Kind::ReadOnlyFileSystem;
    case ELOOP:
        // ELOOP also means a loop of links further up the path.
        return (flags & O_NOFOLLOW) && isSymbolicLink(path) ? OpenRefusal(Kind::SymbolicLink)
                                                            : OpenRefusal(Kind::System, error);
    case ENAMETOOLONG:
        return Kind::PathTooLong;
    case ENXIO:  // a FIFO nobody reads, a socket
    case ENODEV:
        return Kind::NotRegularFile;
    case ETXTBSY:
        return Kind::InUse;
    default:
        return {Kind::System, error};
    }
}

namespace {

// With O_CREAT, tells whether the file was made by this open: a file that was
// there before may be read-only, one made here is not.
int openOrCreate(const std::string& path, int flags, bool& created)
{
    created = false;
    if (!(flags & O_CREAT))
        return ::open(path.c_str(), flags | kAlways);
    for (int attempt = 0;; ++attempt) {
        int fd = ::open(path.c_str(), flags | O_EXCL | kAlways, 0666);
        if (fd >= 0) {
            created = true;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        fd = ::open(path.c_str(), (flags & ~O_CREAT) | kAlways);
        // Removed between the two opens: try again, a few times.
        if (fd >= 0 || errno != ENOENT || attempt == 3)
            return fd;
    }
}

}  // namespace

int openLockedRegularFile(const std::string& nativePath, int flags, OpenRefusal& refusal)
{
    bool created = false;
    const int fd = openOrCreate(nativePath, flags, created);
    if (fd < 0) {
        refusal = refusalOfFailedOpen(nativePath, flags, errno);
        return -1;
    }

    OpenRefusal why;
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        why = {Kind::System, errno};
    else if (S_ISDIR(status.st_mode))
        why = Kind::Folder;
    else if (!S_ISREG(status.st_mode))
        why = Kind::NotRegularFile;
    else if (!created && (flags & O_ACCMODE) != O_RDONLY && hasNoWriteBit(status))
        why = Kind::ReadOnlyFile;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        why = errno == EWOULDBLOCK ? OpenRefusal(Kind::InUse) : OpenRefusal(Kind::System, errno);

    if (why.kind() == Kind::None) {
        refusal = {};
        return fd;
    }
    ::close(fd);
    if (created)
        ::unlink(nativePath.c_str());
    refusal = why;
    return -1;
}

}  // namespace kelvane
