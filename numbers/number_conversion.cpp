#include "numbers/number_conversion.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace molvekan {
namespace {

constexpr int kEnd = -1;
constexpr char kBlank = ' ';

// Digits after the 18th significant one count as zeros.
constexpr std::size_t kCountedDigits = 18;

// An exponent beyond this is far outside the double range either way; stopping there keeps
// an endless run of exponent digits from overflowing the count.
constexpr long long kExponentCeiling = 100000;

// Halfway between the largest finite Single and 2^128: from here on the rounding to the nearest
// Single (ties to even) goes beyond the largest finite one.
constexpr double kSingleOverflowLimit = 0x1.ffffffp127;

struct BasePrefix {
    char letter;
    int base;
};

constexpr BasePrefix kBasePrefixes[] = {{'H', 16}, {'h', 16}, {'O', 8}, {'o', 8}};

struct TypeCharacter {
    char code;
    bool wholeNumberOnly;
    double lowest;
    double highest;
};

constexpr TypeCharacter kTypeCharacters[] = {
    {'!', false, 0, 0},
    {'#', false, 0, 0},
    {'%', true, -32768.0, 32767.0},
    {'&', true, -2147483648.0, 2147483647.0},
};

// Reads the line byte by byte. In the decimal form every look at the next byte passes over
// blanks first, so blanks may stand anywhere inside the number.
class LineCursor {
public:
    explicit LineCursor(std::string_view line) : line_(line) {}

    void passOverBlanksInside() { blanksInside_ = true; }

    int peek() {
        if (blanksInside_) skipBlanks();
        return position_ < line_.size() ? static_cast<unsigned char>(line_[position_]) : kEnd;
    }

    bool takeIf(char code) {
        if (peek() != static_cast<unsigned char>(code)) return false;
        ++position_;
        return true;
    }

    void advance() { ++position_; }

    void skipBlanks() {
        while (position_ < line_.size() && line_[position_] == kBlank) ++position_;
    }

    bool atEnd() const { return position_ == line_.size(); }

private:
    std::string_view line_;
    std::size_t position_ = 0;
    bool blanksInside_ = false;
};

// A number as read from the line, before the type character and the rounding to a Single.
struct ScannedNumber {
    double value;  // infinite when the decimal form lies beyond the double range
    bool wholeNumber;
    ExactDecimal exact;
};

bool isDigit(int code) { return code >= '0' && code <= '9'; }

std::optional<int> digitValue(int code, int base) {
    int value = base;
    if (isDigit(code)) value = code - '0';
    if (code >= 'A' && code <= 'F') value = code - 'A' + 10;
    if (code >= 'a' && code <= 'f') value = code - 'a' + 10;
    return value < base ? std::optional<int>(value) : std::nullopt;
}

bool takeMinus(LineCursor& cursor) {
    if (cursor.takeIf('-')) return true;
    cursor.takeIf('+');
    return false;
}

int takeBase(LineCursor& cursor) {
    for (const BasePrefix& prefix : kBasePrefixes) {
        if (cursor.takeIf(prefix.letter)) return prefix.base;
    }
    return 8;
}

// The value is held in 32 bits; digits beyond them push the high ones out.
double readBasedInteger(LineCursor& cursor) {
    cursor.advance();
    const int base = takeBase(cursor);
    const bool negative = takeMinus(cursor);
    std::uint32_t bits = 0;
    while (const std::optional<int> digit = digitValue(cursor.peek(), base)) {
        bits = bits * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(*digit);
        cursor.advance();
    }
    if (negative) bits = 0u - bits;
    if ((bits >> 16) == 0) return static_cast<std::int16_t>(bits);
    return static_cast<std::int32_t>(bits);
}

ScannedNumber basedNumber(LineCursor& cursor) {
    const double value = readBasedInteger(cursor);
    return {value, true, exactInteger(static_cast<long long>(value))};
}

// The mantissa as its counted significant digits times a power of ten.
struct Mantissa {
    std::string digits;  // no leading zero; empty for a mantissa of zero
    long long scale = 0;
    bool hasPoint = false;

    void add(char digit) {
        if (digits.empty() && digit == '0') {
            // A leading zero only places the point.
            if (hasPoint) --scale;
        } else if (digits.size() < kCountedDigits) {
            digits.push_back(digit);
            if (hasPoint) --scale;
        } else if (!hasPoint) {
            ++scale;  // an uncounted digit before the point stands for a zero
        }
    }
};

Mantissa readMantissa(LineCursor& cursor) {
    Mantissa mantissa;
    for (int code = cursor.peek(); isDigit(code) || (code == '.' && !mantissa.hasPoint); code = cursor.peek()) {
        if (code == '.') mantissa.hasPoint = true;
        else mantissa.add(static_cast<char>(code));
        cursor.advance();
    }
    return mantissa;
}

bool takeExponentLetter(LineCursor& cursor) {
    return cursor.takeIf('E') || cursor.takeIf('e') || cursor.takeIf('D') || cursor.takeIf('d');
}

// A letter without digits is exponent 0.
long long readExponentDigits(LineCursor& cursor) {
    const bool negative = takeMinus(cursor);
    long long exponent = 0;
    for (int code = cursor.peek(); isDigit(code); code = cursor.peek()) {
        exponent = std::min(exponent * 10 + (code - '0'), kExponentCeiling);
        cursor.advance();
    }
    return negative ? -exponent : exponent;
}

ScannedNumber readDecimal(LineCursor& cursor) {
    cursor.passOverBlanksInside();
    const bool negative = takeMinus(cursor);
    const Mantissa mantissa = readMantissa(cursor);
    const bool hasExponent = takeExponentLetter(cursor);
    const long long exponent = hasExponent ? readExponentDigits(cursor) : 0;
    const ExactDecimal exact = exactDecimal(negative, mantissa.digits, mantissa.scale + exponent);
    return {nearestDouble(exact), !mantissa.hasPoint && !hasExponent, exact};
}

// A type character that does not fit the number refuses the line.
bool typeCharacterFits(LineCursor& cursor, const ScannedNumber& number) {
    for (const TypeCharacter& type : kTypeCharacters) {
        if (!cursor.takeIf(type.code)) continue;
        if (!type.wholeNumberOnly) return true;
        return number.wholeNumber && number.value >= type.lowest && number.value <= type.highest;
    }
    return true;
}

// The values between the largest finite Single and the overflow limit round down to it.
std::optional<Single> nearestSingle(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude >= kSingleOverflowLimit) return std::nullopt;
    const auto single = static_cast<Single>(std::copysign(std::min(magnitude, static_cast<double>(FLT_MAX)), value));
    // Below the Single range the value comes to 0, which never carries a minus.
    return single == 0 ? Single{0} : single;
}

}  // namespace

std::string_view refusalMessageText(RefusalMessage message) {
    switch (message) {
        case RefusalMessage::TypeMismatch: return "Type mismatch";
        case RefusalMessage::Overflow: return "Overflow";
        case RefusalMessage::None: break;
    }
    return {};
}

NumberConversion convertNumber(std::string_view line) {
    LineCursor cursor(line);
    cursor.skipBlanks();
    // The "&" form is a whole number, so "%" and "&" after it go by its value alone.
    const ScannedNumber number = cursor.peek() == '&' ? basedNumber(cursor) : readDecimal(cursor);
    if (!typeCharacterFits(cursor, number)) return NumberConversion::refuse(RefusalMessage::TypeMismatch);
    const std::optional<Single> single = nearestSingle(number.value);
    if (!single) return NumberConversion::refuse(RefusalMessage::Overflow);
    cursor.skipBlanks();
    if (!cursor.atEnd()) return NumberConversion::refuse(RefusalMessage::None);
    return NumberConversion::accept(*single, number.exact);
}

}  // namespace molvekan
