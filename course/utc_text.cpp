/*
 * Writes a moment as a date and a clock time through one shared formatter; the two public
 * functions choose only the character between them and the ending.
 */
#include "course/utc_text.h"

#include <cstdio>

namespace molvekan {
namespace {

std::string utcText(std::chrono::sys_seconds time, char between, const char* zone) {
    // Rounding down keeps the time of day from going negative before 1970: one second before the
    // epoch gives 1969-12-31 and 23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u%c%02d:%02d:%02d%s", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), between,
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), zone);
    return text;
}

}  // namespace

std::string isoUtc(std::chrono::sys_seconds time) { return utcText(time, 'T', "Z"); }
std::string readableUtc(std::chrono::sys_seconds time) { return utcText(time, ' ', " UTC"); }

}  // namespace molvekan
