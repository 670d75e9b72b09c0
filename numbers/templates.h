// Number templates: the scan of a template into its literal prefix, numeric field and suffix, and
// the text a Single takes in that field. The value is shown from the exact stored Single rounded
// to 16 significant digits, then rounded half away from zero at the field's last place; a value
// too wide for its field gets a leading "%", in the exponent form when it is far too wide.
// Pure functions: nothing here writes to the screen or raises an error.
#pragma once

#include <string>
#include <string_view>

#include "numbers/single.h"

namespace molvekan {

enum class TemplateFault {
    None,
    Empty,         // nothing to write, not even literals
    NoField,       // the whole template is literal text
    FieldTooWide,  // 25 or more positions
};

struct TemplateField {
    static constexpr int kMostPositions = 24;

    std::string_view prefix;  // the whole template when there is no field
    int integerPositions = 0;
    bool point = false;
    int decimals = 0;
    std::string_view suffix;
    TemplateFault fault = TemplateFault::None;

    // The point counts as a position, so this is also the field's number of positions.
    int width() const { return integerPositions + (point ? 1 + decimals : 0); }
};

// A value as ±0.d1d2d3… × 10^pointPosition.
struct DecimalDigits {
    static constexpr int kMostDigits = 16;

    bool negative = false;
    std::string digits = "0";  // first digit not 0 and no trailing zeros; zero is the single digit 0
    int pointPosition = 0;     // 12.345 has 2, 0.5 has 0, 0.0123 has -1; 0 for zero

    bool isZero() const { return digits == "0"; }
};

// Characters that other template forms give a meaning (! & \ + * $ _ , ^ -) are taken as literal
// text here; only "#" and "." have a meaning of their own.
TemplateField scanTemplate(std::string_view numberTemplate);

// The exact value of the Single rounded to 16 significant digits; zero of either sign has no minus.
// A Single of this system is always finite; an infinity is taken as the largest finite value of its
// sign and a NaN as zero, so that every input gives a bounded text.
DecimalDigits decimalDigits(Single value);

// Keeps the first `count` digits, adding one to the last kept when the first dropped one is 5 or
// more; a negative count gives zero. The sign is kept, also when the result is zero.
DecimalDigits roundToDigits(const DecimalDigits& value, int count);

// The text that replaces the field: the fixed form of exactly the field width, or "%" and a wider
// form. Needs a field without a fault.
std::string formatField(const TemplateField& field, Single value);

}  // namespace molvekan
