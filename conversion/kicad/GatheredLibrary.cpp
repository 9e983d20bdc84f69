/*
 * Collects the symbol library text each converted file makes for one library path, and writes
 * their union once. add parses each text and refuses any symbol name that another source already
 * gave. It keeps the text in a deque, so the string views in lists_ keep pointing into it as more
 * texts arrive. store resolves the path and leaves the existing library unread where it is one of
 * the run's inputs. Otherwise it reads that library within a size cap, merges the gathered symbols
 * into it and writes the result through TextLineWriter.
 */
#include "GatheredLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/FullPath.h"
#include "files/LockedFile.h"
#include "files/OpenRefusal.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

// Far beyond the symbols of every package of a family; a file this large in the
// library's place is not one.
constexpr off_t kMaxLibraryBytes = off_t{512} << 20;

struct ExistingLibrary {
    std::optional<std::string> text;  // nothing where there is no library yet
    std::u16string problem;           // why what is there can't be read
};

ExistingLibrary readExisting(const std::u16string& path, const std::string& native)
{
    ExistingLibrary existing;
    OpenRefusal refusal;
    // Never blocks: a FIFO or device in the library's place is refused unread.
    const int fd = openLockedRegularFile(native, O_RDONLY | O_NOFOLLOW, refusal);
    // A missing file leaves both text and problem empty: there is no library yet, so the new one
    // is written whole.
    if (fd < 0) {
        if (refusal.kind() != OpenRefusal::Kind::NoSuchFile)
            existing.problem = refusalReason(path, refusal);
        return existing;
    }
    struct stat status {};
    // As for writing, a file nobody may read is not read, even where a privileged user could.
    if (::fstat(fd, &status) == 0 && (status.st_mode & 0444) == 0) {
        existing.problem = refusalReason(path, OpenRefusal::Kind::PermissionDenied);
        ::close(fd);
        return existing;
    }
    if (status.st_size > kMaxLibraryBytes) {
        existing.problem = path + u" is too large to be a symbol library";
        ::close(fd);
        return existing;
    }
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    // Reads until end of file rather than stopping at st_size, since the file can hold more than
    // st_size said; the buffer grows by 64 KiB each time it fills.
    for (;;) {
        if (filled == text.size())
            text.resize(text.size() + 65536);
        const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            existing.problem = refusalReason(path, OpenRefusal(OpenRefusal::Kind::System, errno));
            ::close(fd);
            return existing;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
        // The cap is checked again while reading, since a file that grew after fstat would pass
        // the first check.
        if (filled > static_cast<std::size_t>(kMaxLibraryBytes)) {
            existing.problem = path + u" is too large to be a symbol library";
            ::close(fd);
            return existing;
        }
    }
    ::close(fd);
    text.resize(filled);
    existing.text = std::move(text);
    return existing;
}

}  // namespace

GatheredLibrary::GatheredLibrary(std::u16string path)
    : path_(std::move(path))
{
}

std::optional<LibraryClash> GatheredLibrary::add(
    const std::u16string& source, std::string text, std::size_t units, std::optional<FileIdentity> input)
{
    const std::optional<LibraryLists> added = readLibraryLists(text);
    // Checked before anything is held, so a clash leaves the gathered state unchanged; a name
    // repeated by the same source is no clash.
    for (const LibraryLists::List& symbol : added->symbols) {
        const auto earlier = sources_.find(symbol.name);
        if (earlier != sources_.end() && earlier->second != source)
            return LibraryClash{fromUtf8(symbol.name), earlier->second};
    }
    // The views in added point into text: held here from now on, moved without a copy.
    texts_.push_back(std::move(text));
    // Parsed again from the held copy, so the views point into texts_, whose deque elements stay
    // in place as more are pushed.
    const std::optional<LibraryLists> held = readLibraryLists(texts_.back());
    // The first text's lists are taken whole; each later one replaces symbols of the same name and
    // supplies the header.
    if (texts_.size() == 1)
        lists_ = *held;
    else
        appendSymbols(lists_, *held);
    for (const LibraryLists::List& symbol : held->symbols) {
        sources_.emplace(symbol.name, source);
        names_ += (names_.empty() ? u"" : u", ") + fromUtf8(symbol.name);
    }
    units_ += units;
    // Each input identity is kept once, so store can recognise the library among the inputs.
    if (input && std::find(inputs_.begin(), inputs_.end(), *input) == inputs_.end())
        inputs_.push_back(*input);
    return std::nullopt;
}

SymbolLibraryOutcome GatheredLibrary::store() const
{
    SymbolLibraryOutcome outcome;
    outcome.path = path_;
    outcome.symbolName = names_;
    outcome.units = units_;
    OpenRefusal refusal;
    const std::optional<ResolvedPath> resolved = resolveForOpen(path_, refusal);
    if (!resolved) {
        outcome.status = SymbolLibraryOutcome::Status::NotCreated;
        outcome.problem = refusalReason(path_, refusal);
        return outcome;
    }
    // The one input the library is, if any, for the writer to refuse it as its input.
    std::optional<FileIdentity> input;
    struct stat status {};
    // The target is compared with the inputs by device and inode; where it does not exist yet,
    // stat fails and no input is set.
    if (::stat(resolved->native.c_str(), &status) == 0) {
        const FileIdentity target{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
        if (std::find(inputs_.begin(), inputs_.end(), target) != inputs_.end())
            input = target;
    }
    // A single file's text goes out as the writer made it; several texts are rebuilt from the
    // merged lists.
    std::string text = texts_.size() == 1 ? texts_.front() : libraryOfLists(lists_.header, lists_.symbols);
    // Only a target that is none of the inputs is read and merged with.
    if (!input) {
        ExistingLibrary existing = readExisting(path_, resolved->native);
        if (!existing.problem.empty()) {
            outcome.status = SymbolLibraryOutcome::Status::NotCreated;
            outcome.problem = existing.problem;
            return outcome;
        }
        if (existing.text) {
            // The existing library's symbols keep their order, those named again are replaced, and
            // new ones follow in natural order.
            std::optional<std::string> merged = mergeSymbolLibraries(*existing.text, text);
            if (!merged) {
                outcome.problem = path_ + u" is not a symbol library";
                return outcome;
            }
            text = std::move(*merged);
        }
    }
    TextLineWriter writer;
    if (!writer.Create(path_, input)) {
        outcome.status = SymbolLibraryOutcome::Status::NotCreated;
        outcome.problem = refusalReason(path_, writer.refusal());
        return outcome;
    }
    writer.Write(std::string_view(text));
    writer.Close();
    outcome.status = SymbolLibraryOutcome::Status::Written;
    return outcome;
}

}  // namespace kelvane
