// The operations on Extended that the checked arithmetic needs beyond + - * /: the store into a
// Single, sine, cosine, floor and magnitude. For long double they are the C library's; for
// SoftExtended its own, correctly rounded sine and cosine included.
#pragma once

#include "numbers/single.h"

#if LDBL_MANT_DIG == 64
#include <cmath>
#else
#include "numbers/soft_trig.h"
#endif

namespace molvekan {

#if LDBL_MANT_DIG == 64

inline Single nearestSingle(Extended value) { return static_cast<Single>(value); }
inline bool isNotANumber(Extended value) { return std::isnan(value); }
inline bool isInfinite(Extended value) { return std::isinf(value); }
inline Extended sineOf(Extended radians) { return std::sin(radians); }
inline Extended cosineOf(Extended radians) { return std::cos(radians); }
inline Extended floorOf(Extended value) { return std::floor(value); }
inline Extended magnitudeOf(Extended value) { return std::fabs(value); }

#else

// SoftExtended holds finite numbers only: its exponent range lies far beyond anything that a few
// operations on Singles reach, so no step of the program comes near an infinity.
inline Single nearestSingle(const Extended& value) { return value.toSingle(); }
inline bool isNotANumber(const Extended&) { return false; }
inline bool isInfinite(const Extended&) { return false; }
inline Extended sineOf(const Extended& radians) { return sine(radians); }
inline Extended cosineOf(const Extended& radians) { return cosine(radians); }
inline Extended floorOf(const Extended& value) { return value.floor(); }
inline Extended magnitudeOf(const Extended& value) { return value.abs(); }

#endif

}  // namespace molvekan
