#pragma once

#include <cstdint>
#include <optional>

namespace kelvane {

// Bytes of a text file that its byte rules pass over without a trace: a NUL cuts
// its line short, and a 0x1A ends the data with whatever follows it. Lines count from 1.
struct DataDamage {
    std::optional<std::uint64_t> nulLine;
    // Set only where text other than blanks and line breaks follows the 0x1A.
    std::optional<std::uint64_t> endOfTextLine;
    std::uint64_t bytesAfterEndOfText = 0;
};

// Looks them up in the open file fd without moving its offset: the first NUL where
// one was met, and what follows the 0x1A at endOfTextOffset (none when negative).
DataDamage findDataDamage(int fd, bool nulMet, std::int64_t endOfTextOffset);

}  // namespace kelvane
