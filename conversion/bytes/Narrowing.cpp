#include "Narrowing.h"

#ifdef KELVANE_SSE2
#include <emmintrin.h>
#endif

namespace kelvane {
namespace {

constexpr bool isStorable(char16_t c)
{
    return c != 0 && c <= 0xFF;
}

}  // namespace

// Sixteen characters at a time: writing text of some length this way takes
// half the time that one character at a time does.
std::size_t narrowToBytes(const char16_t* from, std::size_t count, char* to)
{
    std::size_t done = 0;
#ifdef KELVANE_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i highByte = _mm_set1_epi16(static_cast<short>(0xFF00));
    for (; done + 16 <= count; done += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done + 8));
        const __m128i above = _mm_and_si128(_mm_or_si128(low, high), highByte);
        const __m128i nul = _mm_or_si128(_mm_cmpeq_epi16(low, zero), _mm_cmpeq_epi16(high, zero));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, zero)) != 0xFFFF || _mm_movemask_epi8(nul) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + done), _mm_packus_epi16(low, high));
    }
    if (done + 8 <= count) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done));
        const __m128i above = _mm_and_si128(low, highByte);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, zero)) == 0xFFFF
            && _mm_movemask_epi8(_mm_cmpeq_epi16(low, zero)) == 0) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to + done), _mm_packus_epi16(low, low));
            done += 8;
        }
    }
#endif
    for (; done < count && isStorable(from[done]); ++done)
        to[done] = static_cast<char>(from[done]);
    return done;
}

}  // namespace kelvane
