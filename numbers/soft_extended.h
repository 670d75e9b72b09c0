// A binary floating-point number with a 64-bit significand, every operation rounded to nearest,
// ties to even: the arithmetic the program carries between two stores, for builds whose long
// double is not the 80-bit format (WebAssembly). +, -, *, / and the store into a Single give
// exactly what the 80-bit long double gives, signed zeros included. Values are finite: the
// exponent range is far wider than any step of the program can reach from Singles.
#pragma once

#include <compare>
#include <cstdint>

namespace molvekan {

class SoftExtended {
public:
    constexpr SoftExtended() = default;
    // Exact, and implicit like the promotion of a float in an expression.
    SoftExtended(float value);  // NOLINT(google-explicit-constructor)
    // ±significand × 2^exponent, rounded to 64 bits when the significand is wider.
    static SoftExtended fromParts(bool negative, int exponent, std::uint64_t significand);

    bool isZero() const { return significand_ == 0; }
    bool isNegative() const { return negative_; }
    // The value is ±significand() × 2^exponent(); a non-zero significand has its top bit set.
    std::uint64_t significand() const { return significand_; }
    int exponent() const { return exponent_; }

    SoftExtended operator-() const;
    SoftExtended abs() const;
    // The next whole number toward minus infinity.
    SoftExtended floor() const;
    // The nearest Single, ties to even; ±infinity when the rounded value lies beyond its range.
    float toSingle() const;

    friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
    // The divisor must not be zero; the program checks it before it divides.
    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);

    friend bool operator==(const SoftExtended& a, const SoftExtended& b);
    friend std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b);

private:
    __extension__ using Wide = unsigned __int128;

    // ±wide × 2^exponent rounded to 64 bits; `sticky` says that non-zero bits lie below `wide`.
    static SoftExtended rounded(bool negative, int exponent, Wide wide, bool sticky);
    struct Aligned;
    static Aligned aligned(const SoftExtended& larger, const SoftExtended& smaller);
    static SoftExtended addMagnitudes(bool negative, const SoftExtended& larger, const SoftExtended& smaller);
    static SoftExtended subtractMagnitudes(bool negative, const SoftExtended& larger, const SoftExtended& smaller);
    // Compares |a| and |b|.
    static std::strong_ordering compareMagnitudes(const SoftExtended& a, const SoftExtended& b);

    bool negative_ = false;
    int exponent_ = 0;
    std::uint64_t significand_ = 0;
};

}  // namespace molvekan
