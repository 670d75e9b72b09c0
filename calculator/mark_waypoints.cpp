/*
 * Turns the table of marks into waypoints by formatting each value with its form template and
 * reading the digits back, so the rounding of the display is also that of the position. After the
 * formatting all arithmetic is in integers: hundredths of a minute, then millionths of a degree.
 * The first mark that cannot be read ends the work, and its reason is returned in place of the
 * waypoints.
 */
#include "calculator/mark_waypoints.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/templates.h"

namespace molvekan {
namespace {

struct MarkLabel {
    const char* name;
    const char* description;  // as the form names the mark
    const char* symbol;       // a symbol name that chartplotters know
};

// In the order of the mark table, whose index picks the label.
constexpr std::array<MarkLabel, 4> kLabels{{
    {"START", "START (0)", "Flag, Blue"},
    {"MARK1", "Bahnmarke (1)", "Buoy, White"},
    {"MARK2", "Bahnmarke (2)", "Buoy, White"},
    {"MARK3", "Bahnmarke (3)", "Buoy, White"},
}};

// One of a mark's four values, in the order of the form row.
struct MarkField {
    const char* what;
    Single MarkPosition::*value;
    std::string_view MarkTemplates::*numberTemplate;
};

// The order is relied on by readMark, which takes steps 0 and 1 as latitude and 2 and 3 as
// longitude.
constexpr std::array<MarkField, 4> kFields{{
    {"latitude degrees", &MarkPosition::latitudeDegrees, &MarkTemplates::latitudeDegrees},
    {"latitude minutes", &MarkPosition::latitudeMinutes, &MarkTemplates::latitudeMinutes},
    {"longitude degrees", &MarkPosition::longitudeDegrees, &MarkTemplates::longitudeDegrees},
    {"longitude minutes", &MarkPosition::longitudeMinutes, &MarkTemplates::longitudeMinutes},
}};

// Positions are counted in hundredths of a minute, the finest step the form shows.
constexpr std::int64_t kStepsPerDegree = 60 * 100;
constexpr std::int64_t kLatitudeLimit = 90 * kStepsPerDegree;
constexpr std::int64_t kMicrodegreesHalfTurn = 180'000'000;

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A fixed-form field text ("-5", "59.26") in hundredths of its unit; nothing for a "%" form.
std::optional<std::int64_t> hundredthsOf(const std::string& text) {
    if (text.find('%') != std::string::npos) return std::nullopt;
    std::int64_t value = 0;
    // Stays -1 until a point is met, then counts the digits after it.
    int decimals = -1;
    for (const char c : text) {
        if (c == '.') {
            decimals = 0;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (decimals >= 0) ++decimals;
        }
    }
    // Fills up to two decimals: "59.26" stays 5926, while "-5" becomes 500 and then -500. The sign
    // is applied last, so "-0.30" keeps it and gives -30.
    for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d) value *= 10;
    return text.find('-') == std::string::npos ? value : -value;
}

// Hundredths of a minute to millionths of a degree, to the nearest (a third never ties).
std::int64_t microdegrees(std::int64_t steps) {
    // One step is 1000000 / 6000 = 500 / 3 microdegrees. Adding 1 before the division rounds to
    // nearest: 100 steps, one minute, give 50001 / 3 = 16667. Working on the magnitude rounds both
    // signs alike.
    const std::int64_t scaled = std::llabs(steps) * 500;
    const std::int64_t magnitude = (scaled + 1) / 3;
    return steps < 0 ? -magnitude : magnitude;
}

std::int64_t normalisedLongitude(std::int64_t micro) {
    constexpr std::int64_t fullTurn = 2 * kMicrodegreesHalfTurn;
    // The remainder takes the sign of its left operand, hence the second turn added: -190 degrees
    // goes to -10, 350 and then 170. Exactly 180 comes out as -180.
    return ((micro + kMicrodegreesHalfTurn) % fullTurn + fullTurn) % fullTurn - kMicrodegreesHalfTurn;
}

// The waypoint of one mark, or the one-line reason it is none.
struct MarkReading {
    // Holds a position only while problem is empty.
    Waypoint waypoint;
    std::string problem;
};

MarkReading readMark(const MarkPosition& mark, const MarkTemplates& templates, const MarkLabel& label) {
    MarkReading reading{{label.name, label.description, label.symbol, 0, 0}, {}};
    std::array<std::string, 4> texts;
    std::array<std::int64_t, 4> steps{};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const MarkField& field = kFields[i];
        texts[i] = trimmed(formatField(scanTemplate(templates.*field.numberTemplate), mark.*field.value));
        const auto value = hundredthsOf(texts[i]);
        if (!value) {
            reading.problem =
                std::string(label.name) + " shows its " + field.what + " as " + texts[i] + ", not a position";
            return reading;
        }
        steps[i] = *value;
    }
    // Whole degrees arrive as hundredths too, so times 60 makes them hundredths of a minute: "54"
    // and "21.50" give 5400 * 60 + 2150 = 326150. Minutes shown as 60.00 simply carry into the
    // next degree.
    const std::int64_t latitude = steps[0] * 60 + steps[1];
    // Exactly 90 degrees still passes. Longitude has no such limit, as it is wrapped into one turn
    // below.
    if (std::llabs(latitude) > kLatitudeLimit) {
        reading.problem =
            std::string(label.name) + " lies at latitude " + texts[0] + " deg " + texts[1] + " min, beyond 90 degrees";
        return reading;
    }
    reading.waypoint.latitudeMicrodegrees = static_cast<std::int32_t>(microdegrees(latitude));
    reading.waypoint.longitudeMicrodegrees =
        static_cast<std::int32_t>(normalisedLongitude(microdegrees(steps[2] * 60 + steps[3])));
    return reading;
}

}  // namespace

MarkWaypoints markWaypoints(const MarkTable& marks, const MarkTemplates& start, const MarkTemplates& computed) {
    MarkWaypoints result;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        MarkReading reading = readMark(marks[i], i == 0 ? start : computed, kLabels[i]);
        // Waypoints already collected are dropped, so a caller gets all four marks or none.
        if (!reading.problem.empty()) return {{}, reading.problem};
        result.waypoints.push_back(std::move(reading.waypoint));
    }
    return result;
}

}  // namespace molvekan
