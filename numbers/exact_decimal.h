// A number exactly as a decimal text names it, with no rounding to binary: ±digits × 10^power.
// Two texts that name the same number give the same value ("0.80" and ".8"), so a decision made
// on these values (is 198.3 − 18.3 exactly 180?) goes by the texts as written, not by the nearest
// binary fractions. Sums, differences and remainders are exact.
#pragma once

#include <string>

namespace molvekan {

struct ExactDecimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zero; empty for zero, which has no sign
    long long power = 0;

    bool isZero() const { return digits.empty(); }
    bool operator==(const ExactDecimal&) const = default;
};

// ±digits × 10^power brought into the form above; digits are '0' to '9'.
ExactDecimal exactDecimal(bool negative, std::string digits, long long power);
ExactDecimal exactInteger(long long value);

// Below zero, zero or above zero: the sign of a − b.
int compare(const ExactDecimal& a, const ExactDecimal& b);

ExactDecimal negated(ExactDecimal value);
ExactDecimal magnitude(ExactDecimal value);
ExactDecimal sum(const ExactDecimal& a, const ExactDecimal& b);
ExactDecimal difference(const ExactDecimal& a, const ExactDecimal& b);

// What is left of the value after taking whole multiples of the modulus (above 0) off it, towards
// minus infinity: 0 up to (not including) the modulus, as fmod would give for exact numbers.
ExactDecimal floorRemainder(const ExactDecimal& value, int modulus);

// The value in plain decimals, with a hyphen for the sign: "1.2", "-0.05", "1000".
std::string plainText(const ExactDecimal& value);

// The double nearest to the value (infinite beyond the doubles' range).
double nearestDouble(const ExactDecimal& value);

}  // namespace molvekan
