// The marks' positions as the form shows them and as the card writes them, for the tests that
// hold the one against the other: a mark row of a text snapshot read as hundredths of a minute
// (nothing when a field shows the "%" overflow), the card's position lines read back the same way,
// and a position written in the card's form ("54° 01.00' N  010° 00.00' E").
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace molvekan::testing {

// Hundredths of a minute, north and east positive; the longitude in -180 up to 180 degrees.
struct ShownPosition {
    std::int64_t latitude = 0;
    std::int64_t longitude = 0;

    bool operator==(const ShownPosition&) const = default;
};

// Rows of the marks (0) to (3) on the closing screen, after the confirmation's scroll.
inline constexpr int kClosingMarkRows[] = {22, 14, 16, 18};

// A snapshot row of a mark, "(1)   54 °   1.00 ' N    10 °   0.00 ' E" from column 40: the degrees
// plus the minutes as shown. Nothing when the row does not show all four values as digits.
std::optional<ShownPosition> formPosition(const std::string& row);

// "54° 01.00' N  010° 00.00' E", and each axis on its own: "54° 01.00' N", "010° 00.00' E".
std::string cardPositionText(const ShownPosition& position);
std::string cardLatitudeText(std::int64_t latitude);
std::string cardLongitudeText(std::int64_t longitude);

// Hundredths of a minute in -180 up to 180 degrees.
std::int64_t normalisedLongitude(std::int64_t longitude);

// A form field's text as its template writes it ("  54", " -5.00"): hundredths of its unit, or
// nothing when it shows the "%" overflow.
std::optional<std::int64_t> fieldHundredths(const std::string& text);

// The card's lines "  MARK1   54° 01.00' N   010° 00.00' E" (and the start line's PIN), by mark name.
std::map<std::string, ShownPosition> cardPositions(const std::string& card);

}  // namespace molvekan::testing
