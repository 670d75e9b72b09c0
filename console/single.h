// The program's number type. Every stored number is a Single; the arithmetic between two stores
// is carried in Extended (on x86-64 the 80-bit format with a 64-bit significand).
#pragma once

namespace molvekan {

using Single = float;
using Extended = long double;

}  // namespace molvekan
