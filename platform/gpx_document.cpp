/*
 * Builds a complete GPX 1.1 text in memory from a list of waypoints and a time. A fixed head with
 * metadata comes first, then one <wpt> per waypoint in the order given, then the closing tag. Text
 * content is escaped in one place, element(), while coordinates go in as they are because they
 * hold only digits, a point and a minus sign.
 */
#include "platform/gpx_document.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace molvekan {
namespace {

constexpr std::int32_t kMicrodegreesPerDegree = 1000000;

struct Entity {
    char character;
    std::string_view replacement;
};

constexpr std::array<Entity, 5> kEntities{{
    {'&', "&amp;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
    {'"', "&quot;"},
    {'\'', "&apos;"},
}};

// ISO 8601 in UTC, as GPX wants its <time>.
std::string utcTimestamp(std::chrono::sys_seconds time) {
    // Rounding down, not towards zero, keeps the time of day from being negative for moments
    // before 1970.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

// The text is escaped here, so callers pass it raw; escaping it beforehand would turn "&" into
// "&amp;amp;". The name and the indent are not escaped.
std::string element(std::string_view indent, std::string_view name, std::string_view text) {
    return std::string(indent) + "<" + std::string(name) + ">" + xmlEscaped(text) + "</" + std::string(name) + ">\n";
}

std::string waypointElement(const Waypoint& waypoint) {
    return "  <wpt lat=\"" + decimalDegrees(waypoint.latitudeMicrodegrees) + "\" lon=\"" +
           decimalDegrees(waypoint.longitudeMicrodegrees) + "\">\n" + element("    ", "name", waypoint.name) +
           element("    ", "desc", waypoint.description) + element("    ", "sym", waypoint.symbol) + "  </wpt>\n";
}

}  // namespace

std::string decimalDegrees(std::int32_t microdegrees) {
    // The sign is printed apart from the magnitude because whole degrees can be 0: -12333 gives 0
    // and 12333, and only the separate "-" makes it "-0.012333". Widening first lets even the
    // smallest 32-bit value be negated.
    const std::int64_t magnitude = std::llabs(static_cast<long long>(microdegrees));
    char text[24];
    std::snprintf(text, sizeof text, "%s%lld.%06lld", microdegrees < 0 ? "-" : "",
                  static_cast<long long>(magnitude / kMicrodegreesPerDegree),
                  static_cast<long long>(magnitude % kMicrodegreesPerDegree));
    return text;
}

// Each input character is looked at once, so the "&" of an inserted entity is not escaped again.
std::string xmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto entity =
            std::find_if(kEntities.begin(), kEntities.end(), [c](const Entity& e) { return e.character == c; });
        if (entity != kEntities.end()) {
            out += entity->replacement;
        } else if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
            out += c;
        }
    }
    return out;
}

std::string gpxDocument(const std::vector<Waypoint>& waypoints, std::chrono::sys_seconds writtenAt) {
    std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"molvekan\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        "  <metadata>\n" +
        element("    ", "name", "molvekan") + element("    ", "time", utcTimestamp(writtenAt)) + "  </metadata>\n";
    for (const Waypoint& waypoint : waypoints) document += waypointElement(waypoint);
    return document + "</gpx>\n";
}

}  // namespace molvekan
