// The program's number types. Every stored number is a Single; the arithmetic between two stores
// is carried in Extended, a binary floating-point number with a 64-bit significand: long double
// where that is the 80-bit format (x86-64), else the software SoftExtended, which rounds exactly
// as that format does (WebAssembly, whose long double is another format).
#pragma once

#include <cfloat>

#if LDBL_MANT_DIG != 64
#include "numbers/soft_extended.h"
#endif

namespace molvekan {

using Single = float;

#if LDBL_MANT_DIG == 64
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

// The native x86 build carries the 80-bit long double and its C library's sine and cosine: its
// results are the ones every other build matches. An x86 build without that format (for example
// with -mlong-double-64) is refused rather than quietly switched to the software number.
#if defined(__x86_64__) || defined(__i386__)
static_assert(LDBL_MANT_DIG == 64, "the x86 build carries Extended in the 80-bit long double");
#endif

}  // namespace molvekan
