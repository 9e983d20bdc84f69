#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/PaddedView.h"
#include "csv/CsvRowBuilder.h"

namespace kelvane {

// The CSV bytes of many packages as their rows come, interleaved: each package
// fills a small buffer of its own, and a full one goes to a single unnamed file
// shared by all. Thousands of packages thus take neither a descriptor nor a large
// buffer each; each package's bytes are copied out in order at the end, one
// package at a time.
class PackageSpool {
public:
    // The shared file is made in folder (a native name), where the outputs go,
    // once a buffer is first full; shownFolder names it in errors. Each package's
    // buffer is sized for about expectedPackages packages.
    PackageSpool(std::string folder, std::u16string shownFolder, std::size_t expectedPackages);
    ~PackageSpool();
    PackageSpool(const PackageSpool&) = delete;
    PackageSpool& operator=(const PackageSpool&) = delete;

    // A new package, with no bytes yet; its index.
    std::size_t add();
    // Raise FileError (disk full) when the shared file can't be made or written.
    void write(std::size_t package, std::string_view bytes);
    void writeRow(std::size_t package, PaddedView group, PaddedView number, PaddedView name, std::int64_t sequence)
    {
        Package& to = packages_[package];
        if (CsvRowBuilder::isShort(group, number, name)) [[likely]] {
            if (capacity_ - to.fill < CsvRowBuilder::kShortRowRoom) [[unlikely]]
                spill(to);
            if (char* const end = CsvRowBuilder::buildShortAt(to.buffer.get() + to.fill, group, number, name, sequence))
                [[likely]] {
                to.fill = static_cast<std::size_t>(end - to.buffer.get());
                return;
            }
        }
        write(package, builder_.build(group.text(), number.text(), name.text(), sequence));
    }

    // Writes the package's bytes, in order, to fd, and lets them go. False, with
    // the system's error number, when reading them back or writing them fails.
    bool copyTo(std::size_t package, int fd, int& error);

    // The most bytes held in memory for the packages at once.
    std::size_t peakHeldBytes() const noexcept { return peakHeld_; }
    // The bytes that went to the shared file.
    std::uint64_t spilledBytes() const noexcept { return fileSize_; }

private:
    struct Chunk {
        std::uint64_t offset;
        std::uint64_t size;
    };
    struct Package {
        std::unique_ptr<char[]> buffer;
        std::size_t fill = 0;
        std::vector<Chunk> chunks;
    };

    void spill(Package& package);
    void flushStaging();
    void hold(std::size_t bytes) noexcept;

    std::string folder_;
    std::u16string shownFolder_;
    std::size_t capacity_;
    std::vector<Package> packages_;
    CsvRowBuilder builder_;
    // Full buffers gather here before they go to the file, many in one write.
    std::unique_ptr<char[]> staging_;
    std::size_t stagingFill_ = 0;
    int fd_ = -1;
    // False once the system has refused to copy between files itself.
    bool copiesInSystem_ = true;
    std::uint64_t fileSize_ = 0;
    std::size_t held_ = 0;
    std::size_t peakHeld_ = 0;
};

}  // namespace kelvane
