// What the arithmetic probe computes: for each input line one line of exact results, so that two
// builds agree exactly when their lines are equal. Geometry: the six entries of the form as the
// bits of their Singles, traced through the three legs as every value stored, in order, and the
// run-time error that ends the computation, if any. Numbers: the line typed for a number and what
// the conversion makes of it. Templates: a template and a Single's bits, and the text it gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace molvekan::cross_build {

enum class Probe { Geometry, Numbers, Templates };

std::optional<Probe> probeNamed(std::string_view name);

// A Single as the eight hex digits of its bits, the form the inputs and results use.
std::string singleBits(float value);

// Input lines: geometry "LLLLLLLL ×6" (hex bits of start latitude degrees and minutes, longitude
// degrees and minutes, course, leg length); numbers: the typed line itself; templates:
// "TEMPLATE|HHHHHHHH".
std::string traceLine(Probe probe, std::string_view input);

}  // namespace molvekan::cross_build
