/*
 * Reads a typed position by trying two forms in turn: a pair of signed decimals, then degrees and
 * minutes with letters. For the second form one HalfReader takes the latitude off the front of the
 * text and another starts on what is left. Minutes of 60 or more are refused while that form is
 * read, but the limits of latitude and longitude are checked once at the end, for both forms.
 */
#include "course/typed_position.h"

#include <cmath>

#include "course/decimal_text.h"

namespace molvekan {
namespace {

constexpr std::string_view kDegreeSign = "\u00B0";
constexpr std::string_view kForms = "is no position: give it as 54 01.02 N 010 00.10 E or as 54.017, 10.0017";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// One half of the position as degrees, minutes and a letter, taken off the front of `text`.
struct Half {
    double degrees = 0;
    double minutes = 0;
    char letter = 0;  // upper case
};

// A cursor over the text: digits(), blanks() and take() move at_ forward past what they match and
// report it, and leave it alone otherwise. at_ never passes the end of the text, which keeps every
// substr(at_) valid. When half() gives nothing, the cursor stays where reading stopped, so rest()
// is of use only after a success.
class HalfReader {
public:
    explicit HalfReader(std::string_view text) : text_(text) {}

    std::optional<Half> half() {
        Half read;
        const std::size_t degreeDigits = digits();
        // Up to three digits, so that 010 is read as 10 degrees.
        if (degreeDigits == 0 || degreeDigits > 3) return std::nullopt;
        read.degrees = *plainDecimal(text_.substr(at_ - degreeDigits, degreeDigits));
        const bool blank = blanks();
        const bool sign = take(kDegreeSign);
        blanks();
        // Something must show where the degrees end: a blank before the sign, or the sign itself.
        // "541.02" stops here, at the point after three digits.
        if (!blank && !sign) return std::nullopt;
        const std::size_t start = at_;
        const std::size_t minuteDigits = digits();
        if (minuteDigits == 0 || minuteDigits > 2) return std::nullopt;
        // The point is optional, but once taken it needs a digit after it: "1" and "1.5" pass,
        // "1." does not.
        if (take(".") && digits() == 0) return std::nullopt;
        read.minutes = *plainDecimal(text_.substr(start, at_ - start));
        blanks();
        take("'");
        blanks();
        if (at_ >= text_.size()) return std::nullopt;
        const char letter = text_[at_++];
        read.letter = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
        return read;
    }

    std::string_view rest() const { return text_.substr(at_); }

private:
    std::size_t digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
        return at_ - start;
    }
    bool blanks() {
        const std::size_t start = at_;
        while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
        return at_ > start;
    }
    bool take(std::string_view what) {
        if (text_.substr(at_, what.size()) != what) return false;
        at_ += what.size();
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Degrees and minutes with letters; nothing when the text is not of that form.
std::optional<PositionReading> degreesAndMinutes(std::string_view text) {
    HalfReader first(text);
    const auto latitude = first.half();
    std::string_view rest = trimmed(first.rest());
    if (!rest.empty() && rest.front() == ',') rest = trimmed(rest.substr(1));
    HalfReader second(rest);
    // The second half is read only when the first succeeded, so latitude may be dereferenced once
    // longitude is known to hold a value.
    const auto longitude = latitude ? second.half() : std::nullopt;
    if (!longitude || !trimmed(second.rest()).empty()) return std::nullopt;
    if ((latitude->letter != 'N' && latitude->letter != 'S') || (longitude->letter != 'E' && longitude->letter != 'W'))
        return std::nullopt;
    // Two digits let 60 to 99 through the reader. They are answered with a problem instead of
    // nothing, so that the user hears about the minutes and not about the accepted forms.
    if (latitude->minutes >= 60 || longitude->minutes >= 60) return PositionReading{{}, "has minutes of 60 or more"};
    // The sign goes on after the sum: 33 50 S is -(33 + 50 / 60), about -33.83, while negating the
    // degrees alone would give about -32.17.
    const double north = latitude->degrees + latitude->minutes / 60;
    const double east = longitude->degrees + longitude->minutes / 60;
    return PositionReading{GpsFix{latitude->letter == 'S' ? -north : north, longitude->letter == 'W' ? -east : east},
                           ""};
}

// Two signed decimals parted by a comma (with blanks or none) or by blanks alone.
std::optional<GpsFix> decimalDegrees(std::string_view text) {
    // A comma takes precedence over blanks as the cut, and skip leaves it out of the second
    // number. At a blank nothing is skipped, because trimmed() drops it along with any others.
    auto cut = text.find(',');
    std::size_t skip = 1;
    if (cut == std::string_view::npos) {
        cut = text.find_first_of(" \t");
        if (cut == std::string_view::npos) return std::nullopt;
        skip = 0;
    }
    const auto latitude = signedDecimal(trimmed(text.substr(0, cut)));
    const auto longitude = signedDecimal(trimmed(text.substr(cut + skip)));
    if (!latitude || !longitude) return std::nullopt;
    return GpsFix{*latitude, *longitude};
}

}  // namespace

PositionReading readTypedPosition(std::string_view text) {
    text = trimmed(text);
    PositionReading reading;
    if (const auto decimal = decimalDegrees(text)) {
        reading.position = decimal;
    } else if (auto parted = degreesAndMinutes(text)) {
        reading = std::move(*parted);
    } else {
        return {{}, std::string(kForms)};
    }
    if (!reading.position) return reading;
    // The limits themselves are allowed: 90 00 N passes, 90 00.01 N does not.
    if (std::fabs(reading.position->latitude) > 90) return {{}, "lies beyond 90\u00B0 of latitude"};
    if (std::fabs(reading.position->longitude) > 180) return {{}, "lies beyond 180\u00B0 of longitude"};
    return reading;
}

}  // namespace molvekan
