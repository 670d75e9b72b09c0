// Sine and cosine of a SoftExtended, correctly rounded to its 64-bit significand (nearest, ties
// to even) for every argument up to 2^31 in magnitude, the range the program allows. The argument
// is reduced by pi/2 and the series summed in fixed point far beyond 64 bits; when the result lies
// too close to a rounding boundary for that precision, the work is repeated with more bits.
// Arguments from 2^62 on lie outside their domain and give 0 and 1.
#pragma once

#include "numbers/soft_extended.h"

namespace molvekan {

SoftExtended sine(const SoftExtended& radians);
SoftExtended cosine(const SoftExtended& radians);

}  // namespace molvekan
