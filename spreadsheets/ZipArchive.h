#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace kelvane::sheets {

// A zip file opened for reading through libzip: an .xlsx workbook or a
// vendor's archive. Raises SpreadsheetError, in words, for what can't be read.
class ZipArchive {
public:
    // The file at path (native bytes).
    static ZipArchive openFile(const std::string& path);
    // Bytes in memory, which must outlive the archive.
    static ZipArchive openBytes(std::string_view bytes);

    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&&) = delete;
    ~ZipArchive();

    std::size_t memberCount() const;
    std::string memberName(std::size_t index) const;
    // The member's index by its name, also when it is spelled in other case.
    std::optional<std::size_t> find(const std::string& name) const;
    // Hands the member's unpacked bytes to sink a piece at a time; a member
    // that unpacks to more than limit bytes is refused part way.
    void read(std::size_t index, std::uint64_t limit, const std::function<void(std::string_view)>& sink) const;
    // Its bytes whole, for a member of at most limit bytes.
    std::string readAll(std::size_t index, std::uint64_t limit) const;
    // True when the member is stored as a symbolic link (by a Unix zip tool).
    bool isSymbolicLink(std::size_t index) const;

private:
    explicit ZipArchive(zip* archive) noexcept
        : archive_(archive)
    {
    }
    zip* archive_;
};

}  // namespace kelvane::sheets
