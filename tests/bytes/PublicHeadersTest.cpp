// What the command-line converter, the dialog and the symbol writer include of
// the core stays plain: no intrinsics header comes with it, so that the SSE2
// code stays where it is built and tested. Checked when this file compiles.
#include "PinoutCsvConverter.h"
#include "kicad/SymbolLibraryFile.h"

#if defined(_EMMINTRIN_H_INCLUDED) || defined(_XMMINTRIN_H_INCLUDED) || defined(_IMMINTRIN_H_INCLUDED)                 \
    || defined(__EMMINTRIN_H) || defined(__XMMINTRIN_H) || defined(__IMMINTRIN_H)
#error "a public header of the core pulls in an intrinsics header"
#endif
