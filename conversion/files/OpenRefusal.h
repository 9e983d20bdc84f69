#pragma once

#include <string>

namespace kelvane {

// Why Open or Create turned a path down. Kept apart from the outcome the user is
// shown, which is the same for every refusal.
class OpenRefusal {
public:
    enum class Kind {
        None,
        EmptyPath,
        PathTooLong,
        InvalidName,
        NoCurrentFolder,
        NoSuchFile,
        NoSuchFolder,
        Folder,
        NotRegularFile,
        PermissionDenied,
        ReadOnlyFile,
        ReadOnlyFileSystem,
        InUse,
        SymbolicLink,
        // The output named is the input file under another name (a hard link).
        InputFile,
        // The output named is the archive whose members are converted.
        InputArchive,
        // One output more than a batch of outputs may make.
        TooManyOutputs,
        // Any other errno; the text is the system's own.
        System,
    };

    OpenRefusal() = default;
    OpenRefusal(Kind kind, int systemError = 0)
        : kind_(kind)
        , systemError_(systemError)
    {
    }

    Kind kind() const noexcept { return kind_; }
    // Short and lower case, to follow a file name: "read-only file". Empty for None.
    std::u16string text() const;

private:
    Kind kind_ = Kind::None;
    int systemError_ = 0;
};

// "PATH: TEXT" for the path as the caller gave it; the text alone for an empty path.
std::u16string refusalReason(const std::u16string& path, const OpenRefusal& refusal);

}  // namespace kelvane
