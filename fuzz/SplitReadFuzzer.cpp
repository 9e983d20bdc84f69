// The same checks as the project's fuzzer, with every read of the input split
// into pieces of 1 to 16 bytes.
#include <cstddef>
#include <cstdint>

#include "InputChecks.h"
#include "SplitReads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvane::fuzz::splitReadsFor(data, size);
    kelvane::fuzz::checkInput(data, size);
    return 0;
}
