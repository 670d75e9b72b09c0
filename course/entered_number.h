// An entered number as the card repeats it: the shortest decimal text that reads back as the same
// single-precision value ("0.8", "54.5", "1e+20"), negative ones with the minus sign U+2212,
// which reads better on paper than a hyphen; and the same text in ASCII for files that a program
// reads back ("-0.8"), which strtof and the form's line input turn into the very same Single.
#pragma once

#include <string>

namespace molvekan {

std::string enteredNumber(double value);

// The same with a sign in front of every value: "+19", "−5", "+0".
std::string signedEnteredNumber(double value);

// The shortest text that reads back as exactly this value, with a hyphen for the sign ("-5",
// "0.8", "-0", "1e+20"): by strtof, and by the form's line input, which reads the nearest double
// first. Plain decimals from 0.0001 up to 1e9, else with an exponent. The value must be finite.
std::string singleText(float value);

}  // namespace molvekan
