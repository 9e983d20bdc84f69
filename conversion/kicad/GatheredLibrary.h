#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "LibraryMerge.h"
#include "SymbolLibraryFile.h"
#include "files/FileIdentity.h"

namespace kelvane {

// A symbol made from two files of one run.
struct LibraryClash {
    std::u16string symbol;
    std::u16string earlierSource;
};

// The symbols of every file of one run that go into one library, which is read
// and written once, at the end, however many files there were.
class GatheredLibrary {
public:
    explicit GatheredLibrary(std::u16string path);
    GatheredLibrary(const GatheredLibrary&) = delete;
    GatheredLibrary& operator=(const GatheredLibrary&) = delete;

    const std::u16string& path() const noexcept { return path_; }
    bool empty() const noexcept { return texts_.empty(); }

    // Holds the symbols of one file's library text, as the symbol writer made
    // it. Nothing is held, and the clash returned, when one of them has the name
    // of a symbol from another file of the run: neither may replace the other.
    std::optional<LibraryClash> add(
        const std::u16string& source, std::string text, std::size_t units, std::optional<FileIdentity> input);

    // Merges what was held into the library at path, the symbols of the same
    // names replaced, and writes it. A library that is there but can't be read,
    // is no regular file or is one of the run's inputs is refused and left as it
    // was. Raises FileError when writing or closing the library fails.
    SymbolLibraryOutcome store() const;

private:
    std::u16string path_;
    // Owned here, as the lists are views into them.
    std::deque<std::string> texts_;
    LibraryLists lists_;
    std::unordered_map<std::string, std::u16string> sources_;
    std::vector<FileIdentity> inputs_;
    std::u16string names_;
    std::size_t units_ = 0;
};

}  // namespace kelvane
