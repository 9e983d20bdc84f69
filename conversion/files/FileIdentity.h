#pragma once

#include <cstdint>

namespace kelvane {

// Which file a name leads to: two names of one file (hard links, the same file
// reached through a bind mount) have one identity.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

}  // namespace kelvane
