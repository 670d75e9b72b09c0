// Plain decimal numbers as the settings of the handed-on marks take them and as the program writes
// them back: digits with at most one point among them, not at either end ("3", "3.5", "12.25"), no
// exponent, no blanks, at most 15 digits, so that each text stands for one double and the shortest
// text of that double reads back as the very same value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace molvekan {

// The value of digits with at most one point, no sign; nothing for any other text.
std::optional<double> plainDecimal(std::string_view text);

// The same with an optional "+" or "-" in front: "-5", "+2.5", "7".
std::optional<double> signedDecimal(std::string_view text);

// The fewest decimals that signedDecimal reads back as exactly this value, with a hyphen for a
// negative one: "4.2", "150", "-0.5". The value must be one that signedDecimal gave.
std::string decimalText(double value);

}  // namespace molvekan
