// Number templates: the template scan, the exact decimal form of a Single, the rounding to the
// field, and the fixed, "%" and exponent forms.
#include "numbers/templates.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

namespace molvekan {
namespace {

constexpr int kSignificandBits = 24;
// A field overflowing by this many positions or more takes the exponent form.
constexpr int kExponentOverflow = 5;

std::string repeated(int count, char c) { return std::string(static_cast<std::size_t>(std::max(count, 0)), c); }

// ---- Scan ----

bool startsField(std::string_view text, std::size_t at) {
    return text[at] == '#' || (text[at] == '.' && at + 1 < text.size() && text[at + 1] == '#');
}

int countHashes(std::string_view text, std::size_t& at) {
    int count = 0;
    for (; at < text.size() && text[at] == '#'; ++at) ++count;
    return count;
}

// ---- Exact decimal form ----

// A whole number as decimal digits, least significant first.
using LowFirstDigits = std::vector<std::uint8_t>;

LowFirstDigits digitsOf(std::uint32_t number) {
    LowFirstDigits digits;
    for (; number != 0; number /= 10) digits.push_back(static_cast<std::uint8_t>(number % 10));
    return digits;
}

void multiply(LowFirstDigits& digits, int factor) {
    int carry = 0;
    for (std::uint8_t& digit : digits) {
        const int product = digit * factor + carry;
        digit = static_cast<std::uint8_t>(product % 10);
        carry = product / 10;
    }
    for (; carry != 0; carry /= 10) digits.push_back(static_cast<std::uint8_t>(carry % 10));
}

void stripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// As characters, most significant first, without trailing zeros.
std::string significantDigits(const LowFirstDigits& number) {
    std::string digits;
    for (auto digit = number.rbegin(); digit != number.rend(); ++digit) digits += static_cast<char>('0' + *digit);
    stripTrailingZeros(digits);
    return digits;
}

// Every digit of a positive finite magnitude, which is significand × 2^exponent exactly. For a
// negative exponent, significand × 5^-exponent is the magnitude shifted left by -exponent places.
DecimalDigits exactDecimal(Single magnitude) {
    int exponent = 0;
    const Single fraction = std::frexp(magnitude, &exponent);
    LowFirstDigits number = digitsOf(static_cast<std::uint32_t>(std::ldexp(fraction, kSignificandBits)));
    exponent -= kSignificandBits;
    const int factor = exponent >= 0 ? 2 : 5;
    for (int i = 0; i < std::abs(exponent); ++i) multiply(number, factor);

    return DecimalDigits{false, significantDigits(number), static_cast<int>(number.size()) + std::min(exponent, 0)};
}

Single finiteOf(Single value) {
    if (std::isnan(value)) return 0.0F;
    if (std::isinf(value)) return std::copysign(FLT_MAX, value);
    return value;
}

// ---- Rounding ----

DecimalDigits zeroWithSign(bool negative) {
    DecimalDigits zero;
    zero.negative = negative;
    return zero;
}

// False when the carry runs out of the first digit (all were 9s, now all 0s).
bool addOneAtLastPlace(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return true;
        }
        *digit = '0';
    }
    return false;
}

// ---- Forms ----

int neededPositions(const DecimalDigits& value) { return std::max(value.pointPosition, 0) + (value.negative ? 1 : 0); }

// The first `count` digits, with zeros standing for the places past the last digit.
std::string integerPart(const DecimalDigits& value, int count) {
    std::string part = value.digits.substr(0, static_cast<std::size_t>(count));
    part.resize(static_cast<std::size_t>(count), '0');
    return part;
}

std::string decimalPart(const DecimalDigits& value, int decimals) {
    std::string part = repeated(-value.pointPosition, '0');
    if (!value.isZero()) {
        const auto integerDigits = static_cast<std::size_t>(std::max(value.pointPosition, 0));
        part += value.digits.substr(std::min(integerDigits, value.digits.size()));
    }
    part.resize(static_cast<std::size_t>(decimals), '0');
    return part;
}

// The minus takes one of the integer positions; a leading zero is written only where a position is
// still free, so -0.5 in "#.##" is -.50. Blanks fill what is left, none when the value is wider.
std::string fixedForm(const TemplateField& field, const DecimalDigits& value) {
    const int integerDigits = std::max(value.pointPosition, 0);
    const int needed = neededPositions(value);
    const bool leadingZero = value.pointPosition <= 0 && needed < field.integerPositions;
    std::string text = repeated(field.integerPositions - needed - (leadingZero ? 1 : 0), ' ');
    if (value.negative) text += '-';
    text += leadingZero ? std::string("0") : integerPart(value, integerDigits);
    if (field.point) text += '.' + decimalPart(value, field.decimals);
    return text;
}

std::string exponentPart(int exponent) {
    const int magnitude = std::abs(exponent);
    std::string part = exponent >= 0 ? "E+" : "E-";
    part += static_cast<char>('0' + magnitude / 10 % 10);
    part += static_cast<char>('0' + magnitude % 10);
    return part;
}

// One integer position stays free for the sign. Rounded from the 16-digit form itself, not from
// the value already rounded to the field.
std::string exponentForm(const TemplateField& field, const DecimalDigits& exact) {
    int shownIntegers = std::max(field.integerPositions - 1, 0);
    int significant = shownIntegers + field.decimals;
    if (significant == 0) {
        significant = 1;
        shownIntegers = 1;
    }
    DecimalDigits mantissa = roundToDigits(exact, significant);
    const int exponent = mantissa.pointPosition - shownIntegers;
    mantissa.pointPosition = shownIntegers;
    return fixedForm(field, mantissa) + exponentPart(exponent);
}

}  // namespace

TemplateField scanTemplate(std::string_view numberTemplate) {
    TemplateField field;
    if (numberTemplate.empty()) {
        field.fault = TemplateFault::Empty;
        return field;
    }
    std::size_t at = 0;
    while (at < numberTemplate.size() && !startsField(numberTemplate, at)) ++at;
    field.prefix = numberTemplate.substr(0, at);
    if (at == numberTemplate.size()) {
        field.fault = TemplateFault::NoField;
        return field;
    }
    field.integerPositions = countHashes(numberTemplate, at);
    if (at < numberTemplate.size() && numberTemplate[at] == '.') {
        field.point = true;
        field.decimals = countHashes(numberTemplate, ++at);
    }
    field.suffix = numberTemplate.substr(at);
    if (field.width() > TemplateField::kMostPositions) field.fault = TemplateFault::FieldTooWide;
    return field;
}

DecimalDigits decimalDigits(Single value) {
    value = finiteOf(value);
    if (value == 0.0F) return DecimalDigits{};
    DecimalDigits digits = roundToDigits(exactDecimal(std::fabs(value)), DecimalDigits::kMostDigits);
    digits.negative = std::signbit(value);
    return digits;
}

DecimalDigits roundToDigits(const DecimalDigits& value, int count) {
    if (count < 0) return zeroWithSign(value.negative);
    if (value.digits.size() <= static_cast<std::size_t>(count)) return value;
    DecimalDigits rounded = value;
    const bool up = value.digits[static_cast<std::size_t>(count)] >= '5';
    rounded.digits.resize(static_cast<std::size_t>(count));
    if (up && !addOneAtLastPlace(rounded.digits)) {
        rounded.digits.assign(1, '1');
        ++rounded.pointPosition;
    }
    stripTrailingZeros(rounded.digits);
    if (rounded.digits.empty()) return zeroWithSign(value.negative);
    return rounded;
}

std::string formatField(const TemplateField& field, Single value) {
    const DecimalDigits exact = decimalDigits(value);
    const DecimalDigits rounded = roundToDigits(exact, exact.pointPosition + field.decimals);
    const int overflow = neededPositions(rounded) - field.integerPositions;
    if (overflow <= 0) return fixedForm(field, rounded);
    if (overflow < kExponentOverflow) return '%' + fixedForm(field, rounded);
    return '%' + exponentForm(field, exact);
}

}  // namespace molvekan
