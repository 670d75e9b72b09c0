// The program's number type. Every stored number is a Single; the arithmetic between two stores
// is carried in Extended (on x86-64 the 80-bit format with a 64-bit significand).
#pragma once

#include <limits>

namespace molvekan {

using Single = float;
using Extended = long double;

// Exact results depend on the 64-bit significand between stores; an x86 build without it (for
// example with -mlong-double-64) would round every step differently.
#if defined(__x86_64__) || defined(__i386__)
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must have a 64-bit significand");
#endif

}  // namespace molvekan
