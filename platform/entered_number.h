// An entered number as the card repeats it: the shortest decimal text that reads back as the same
// single-precision value ("0.8", "54.5", "1e+20"), negative ones with the minus sign U+2212,
// which reads better on paper than a hyphen.
#pragma once

#include <string>

namespace molvekan {

std::string enteredNumber(double value);

// The same with a sign in front of every value: "+19", "−5", "+0".
std::string signedEnteredNumber(double value);

}  // namespace molvekan
