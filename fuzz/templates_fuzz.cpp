// Template scan and number formatting on arbitrary input: the first four bytes are the Single's
// bits, the rest the template. Nothing may crash, the decimal form keeps its shape, a fixed form is
// exactly the field width and no output grows past the field width plus five.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzz/fuzz_require.h"
#include "numbers/templates.h"

namespace {

using molvekan::DecimalDigits;
using molvekan::Single;
using molvekan::TemplateFault;
using molvekan::TemplateField;

using molvekan::fuzzing::require;

void checkDigits(const DecimalDigits& d) {
    require(!d.digits.empty() && d.digits.size() <= DecimalDigits::kMostDigits);
    require(d.isZero() ? (d.pointPosition == 0 && !d.negative) : (d.digits.front() != '0' && d.digits.back() != '0'));
    require(d.pointPosition >= -44 && d.pointPosition <= 39);
}

// The exponent form keeps one integer position for the sign. A field with no integer position, or
// "#" alone (whose exponent form shows one integer digit), has none to spare, so a minus there
// takes one more character.
int longestField(const TemplateField& field, const DecimalDigits& d) {
    const bool noSignPosition = field.integerPositions == 0 || (field.integerPositions == 1 && field.decimals == 0);
    return field.width() + 5 + (noSignPosition && d.negative ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(Single)) return 0;
    Single value = 0.0F;
    std::memcpy(&value, data, sizeof value);
    const std::string_view numberTemplate(reinterpret_cast<const char*>(data) + sizeof value, size - sizeof value);

    const DecimalDigits digits = molvekan::decimalDigits(value);
    checkDigits(digits);

    const TemplateField field = molvekan::scanTemplate(numberTemplate);
    require(field.prefix.size() + field.suffix.size() <= numberTemplate.size());
    if (field.fault != TemplateFault::None) return 0;
    require(field.width() >= 1 && field.width() <= TemplateField::kMostPositions);

    const std::string text = molvekan::formatField(field, value);
    if (text.front() == '%') {
        require(static_cast<int>(text.size()) <= longestField(field, digits));
    } else {
        require(static_cast<int>(text.size()) == field.width());
    }
    return 0;
}
