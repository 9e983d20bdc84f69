#include "CsvField.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvane {
namespace {

constexpr bool forcesQuotes(char c) { return c == ',' || c == '"' || c == '\r'; }

}  // namespace

char* writeCsvField(char* out, std::string_view field)
{
    // Copied as is while looking: quoting is rare.
    const char* const in = field.data();
    const std::size_t size = field.size();
    std::size_t done = 0;
    bool forcing = false;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i cr = _mm_set1_epi8('\r');
    __m128i hits = _mm_setzero_si128();
    for (; done + 16 <= size; done += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), block);
        hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(block, comma),
            _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, cr))));
    }
    forcing = _mm_movemask_epi8(hits) != 0;
#endif
    for (; done < size; ++done) {
        out[done] = in[done];
        forcing |= forcesQuotes(in[done]);
    }
    if (!forcing)
        return out + size;

    *out++ = '"';
    for (const char c : field) {
        if (c == '"')
            *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

bool csvFieldNeedsQuotes(std::string_view field)
{
    return field.find_first_of(",\"\r") != std::string_view::npos;
}

}  // namespace kelvane
