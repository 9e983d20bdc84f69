#include "ByteBlock.h"

#ifdef KELVANE_SSE2
namespace kelvane {
namespace {

constexpr ByteFills makeByteFills()
{
    ByteFills fills{};
    for (unsigned value = 0; value < 256; ++value) {
        for (auto& byte : fills.blocks[value])
            byte = static_cast<unsigned char>(value);
    }
    return fills;
}

}  // namespace

// Defined here, out of the compiler's sight where the tests are made, so that it
// reads the bytes rather than building them.
constinit const ByteFills kByteFills = makeByteFills();

}  // namespace kelvane
#endif
