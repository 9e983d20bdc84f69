// The fuzzer of the reader, the conversion and the symbol library.
#include <cstddef>
#include <cstdint>

#include "InputChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvane::fuzz::checkInput(data, size);
    return 0;
}
