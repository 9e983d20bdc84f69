#include "OpenRefusal.h"

#include "SystemReason.h"

namespace kelvane {

std::u16string OpenRefusal::text() const
{
    switch (kind_) {
    case Kind::None:
        return {};
    case Kind::EmptyPath:
        return u"empty path";
    case Kind::PathTooLong:
        return u"path too long";
    case Kind::InvalidName:
        return u"invalid name";
    case Kind::NoCurrentFolder:
        return u"current folder unavailable";
    case Kind::NoSuchFile:
        return u"no such file";
    case Kind::NoSuchFolder:
        return u"no such folder";
    case Kind::Folder:
        return u"is a folder";
    case Kind::NotRegularFile:
        return u"not a regular file";
    case Kind::PermissionDenied:
        return u"permission denied";
    case Kind::ReadOnlyFile:
        return u"read-only file";
    case Kind::ReadOnlyFileSystem:
        return u"read-only file system";
    case Kind::InUse:
        return u"in use by another program";
    case Kind::SymbolicLink:
        return u"is a symbolic link";
    case Kind::InputFile:
        return u"is the input file itself (a hard link to it)";
    case Kind::InputArchive:
        return u"is the archive being converted";
    case Kind::TooManyOutputs:
        return u"one file more than an archive may write";
    case Kind::System:
        return systemReason(systemError_);
    }
    return {};
}

std::u16string refusalReason(const std::u16string& path, const OpenRefusal& refusal)
{
    return path.empty() ? refusal.text() : path + u": " + refusal.text();
}

}  // namespace kelvane
