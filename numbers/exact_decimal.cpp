#include "numbers/exact_decimal.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace molvekan {
namespace {

int signOf(const ExactDecimal& value) {
    if (value.isZero()) return 0;
    return value.negative ? -1 : 1;
}

// The magnitude's digits at a power not above its own: the digits with zeros after them.
std::string digitsAt(const ExactDecimal& value, long long power) {
    return value.digits + std::string(static_cast<std::size_t>(value.power - power), '0');
}

// Whole numbers as digit strings without leading zeros.
int compareDigits(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

std::string addDigits(const std::string& a, const std::string& b) {
    std::string total;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int digit = da + db + carry;
        total.push_back(static_cast<char>('0' + digit % 10));
        carry = digit / 10;
    }
    std::reverse(total.begin(), total.end());
    return total;
}

// a is not below b.
std::string subtractDigits(const std::string& a, const std::string& b) {
    std::string rest;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        int digit = a[a.size() - 1 - i] - '0' - db - borrow;
        borrow = digit < 0;
        rest.push_back(static_cast<char>('0' + digit + 10 * borrow));
    }
    std::reverse(rest.begin(), rest.end());
    return rest;
}

// The magnitudes; the order of magnitude decides first, so far-apart values need no long digits.
int compareMagnitudes(const ExactDecimal& a, const ExactDecimal& b) {
    const long long topA = static_cast<long long>(a.digits.size()) + a.power;
    const long long topB = static_cast<long long>(b.digits.size()) + b.power;
    if (topA != topB) return topA < topB ? -1 : 1;
    const long long power = std::min(a.power, b.power);
    return compareDigits(digitsAt(a, power), digitsAt(b, power));
}

// The digits of a value with a fraction, with zeros before them where the value is below 1, so
// that at least one digit stands before the point; and how many stand after it.
struct PointedDigits {
    std::string digits;
    std::size_t point;  // where the point stands: the number of digits before it
};

PointedDigits pointedDigits(const ExactDecimal& value) {
    const auto fractionDigits = static_cast<std::size_t>(-value.power);
    const std::size_t zeros = fractionDigits + 1 - std::min(fractionDigits + 1, value.digits.size());
    std::string digits = std::string(zeros, '0') + value.digits;
    const std::size_t point = digits.size() - fractionDigits;
    return {std::move(digits), point};
}

int remainderOfDigits(const std::string& digits, int modulus) {
    int rest = 0;
    for (const char digit : digits) rest = (rest * 10 + (digit - '0')) % modulus;
    return rest;
}

}  // namespace

ExactDecimal exactDecimal(bool negative, std::string digits, long long power) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {};
    digits.erase(0, first);
    const std::size_t last = digits.find_last_not_of('0');
    power += static_cast<long long>(digits.size() - 1 - last);
    digits.erase(last + 1);
    return {negative, digits, power};
}

ExactDecimal exactInteger(long long value) {
    const unsigned long long size = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    return exactDecimal(value < 0, std::to_string(size), 0);
}

int compare(const ExactDecimal& a, const ExactDecimal& b) {
    const int signA = signOf(a);
    const int signB = signOf(b);
    if (signA != signB) return signA < signB ? -1 : 1;
    return signA * compareMagnitudes(a, b);
}

ExactDecimal negated(ExactDecimal value) {
    if (!value.isZero()) value.negative = !value.negative;
    return value;
}

ExactDecimal magnitude(ExactDecimal value) {
    value.negative = false;
    return value;
}

ExactDecimal sum(const ExactDecimal& a, const ExactDecimal& b) {
    if (a.isZero()) return b;
    if (b.isZero()) return a;
    const long long power = std::min(a.power, b.power);
    const std::string digitsA = digitsAt(a, power);
    const std::string digitsB = digitsAt(b, power);
    if (a.negative == b.negative) return exactDecimal(a.negative, addDigits(digitsA, digitsB), power);
    const int order = compareDigits(digitsA, digitsB);
    if (order == 0) return {};
    return order > 0 ? exactDecimal(a.negative, subtractDigits(digitsA, digitsB), power)
                     : exactDecimal(b.negative, subtractDigits(digitsB, digitsA), power);
}

ExactDecimal difference(const ExactDecimal& a, const ExactDecimal& b) { return sum(a, negated(b)); }

// The whole part's remainder by the modulus, with the fraction kept as it is; a negative value's
// remainder counts back from the modulus.
ExactDecimal floorRemainder(const ExactDecimal& value, int modulus) {
    if (value.isZero()) return {};
    ExactDecimal rest;
    if (value.power >= 0) {
        int whole = remainderOfDigits(value.digits, modulus);
        for (long long i = 0; i < value.power; ++i) whole = whole * 10 % modulus;
        rest = exactInteger(whole);
    } else {
        const PointedDigits pointed = pointedDigits(value);
        const int whole = remainderOfDigits(pointed.digits.substr(0, pointed.point), modulus);
        rest = exactDecimal(false, std::to_string(whole) + pointed.digits.substr(pointed.point), value.power);
    }
    return value.negative && !rest.isZero() ? difference(exactInteger(modulus), rest) : rest;
}

std::string plainText(const ExactDecimal& value) {
    if (value.isZero()) return "0";
    const std::string sign = value.negative ? "-" : "";
    if (value.power >= 0) return sign + digitsAt(value, 0);
    const PointedDigits pointed = pointedDigits(value);
    return sign + pointed.digits.substr(0, pointed.point) + "." + pointed.digits.substr(pointed.point);
}

// The library's correctly rounded reading of the "digits e power" form, which holds no
// locale-dependent decimal point. A value too small for a double is 0, without a sign.
double nearestDouble(const ExactDecimal& value) {
    if (value.isZero()) return 0;
    const double size = std::strtod((value.digits + "e" + std::to_string(value.power)).c_str(), nullptr);
    return value.negative && size != 0 ? -size : size;
}

}  // namespace molvekan
