/*
 * Lists the settings of a native run and checks the text given for them. A check answers nullopt
 * for a value that is fine, otherwise the end of a sentence saying what is wrong with it, and the
 * table ties it to its setting by function pointer. The parsed value is not handed back, so code
 * that uses a setting parses its text again. Several checks ask the parser or the lookup itself
 * whether it takes the text, which avoids a second set of rules here.
 */
#include "platform/native/setting_table.h"

#include <sys/stat.h>

#include <array>
#include <cstdlib>

#include "course/decimal_text.h"
#include "course/start_line_settings.h"
#include "course/variation.h"
#include "platform/native/gps_target.h"
#include "platform/native/nmea_target.h"
#include "platform/palette.h"
#include "platform/picture_placement.h"
#include "platform/posix/serial_line.h"

namespace molvekan {
namespace {

std::optional<std::string> displayProblem(std::string_view value) {
    if (value == "window" || value == "terminal" || value == "headless") return std::nullopt;
    return std::string("must be window, terminal or headless");
}

std::optional<std::string> scaleProblem(std::string_view value) {
    if (scaleRuleNamed(value)) return std::nullopt;
    return std::string("must be fit or whole");
}

std::optional<std::string> paletteProblem(std::string_view value) {
    if (paletteNamed(value) != nullptr) return std::nullopt;
    return std::string("must be standard or daylight");
}

// The card goes to a file or to standard output; a folder can hold neither.
std::optional<std::string> cardProblem(std::string_view value) {
    struct stat st {};
    // The dash is tested first, so a folder that happens to be named - does not matter. A path
    // that stat cannot find passes, as the file need not exist yet; stat follows symbolic links,
    // so a link to a folder is refused too.
    if (value != "-" && ::stat(std::string(value).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return std::string("names a folder");
    }
    return std::nullopt;
}

std::optional<std::string> variationProblem(std::string_view value) {
    if (parseVariation(value)) return std::nullopt;
    return std::string(kVariationForm);
}

std::optional<std::string> rateProblem(std::string_view value) {
    const std::string text(value);
    char* end = nullptr;
    const long rate = std::strtol(text.c_str(), &end, 10);
    // The order matters: strtol leaves end at the start when it finds no number, so empty text is
    // refused before front() is read. 4800x fails because end stops at the x, and the sign test
    // refuses +4800, which strtol would take as 4800.
    if (end != text.c_str() && *end == '\0' && text.front() != '+' && serialRateSupported(rate)) return std::nullopt;
    // The rates are written out by hand here, while serialRateSupported decides; a change there
    // needs one here.
    return std::string("must be a serial rate: 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200 or 230400");
}

// At most this many fixes make a mean, and a block may take at most an hour.
constexpr unsigned long kMostFixes = 10000;
// The messages of the two checks below spell out these limits as digits, so they must change
// together.
constexpr double kLongestGpsWait = 3600;

std::optional<std::string> fixesProblem(std::string_view value) {
    const std::string text(value);
    char* end = nullptr;
    const unsigned long fixes = std::strtoul(text.c_str(), &end, 10);
    // A first character of 1 to 9 shuts out the blanks and signs that strtoul accepts (it turns -1
    // into a huge number), and also 0 and 010. Too many digits make strtoul return its largest
    // value, which is above the limit and so is refused.
    if (text.front() >= '1' && text.front() <= '9' && *end == '\0' && fixes <= kMostFixes) return std::nullopt;
    return std::string("must be a number of fixes of 1 to 10000");
}

std::optional<std::string> gpsWaitProblem(std::string_view value) {
    const auto seconds = plainDecimal(value);
    if (seconds && *seconds > 0 && *seconds <= kLongestGpsWait) return std::nullopt;
    return std::string("must be seconds above 0, at most 3600");
}

std::optional<std::string> flagProblem(std::string_view value) {
    // Asks whether there is a value, not which one: 0 gives an optional that holds false, and that
    // passes.
    if (flagValue(value)) return std::nullopt;
    return std::string("must be 1 or 0");
}

// Makes a plain function for each pair of parser and message, since the table's function pointer
// cannot carry captured values. The form is a reference parameter, so its argument must be a
// string_view with static storage.
template <auto parse, const std::string_view& form>
std::optional<std::string> lineProblem(std::string_view value) {
    if (parse(value)) return std::nullopt;
    return std::string(form);
}

// The row count is part of the type: a row added without raising it does not compile, while a
// count set too high leaves an empty row with null pointers at the end. A row that leaves out the
// last field is not a flag.
constexpr std::array<SettingOption, 20> kSettings{{
    {Setting::Display, "display", "MOLVEKAN_DISPLAY", "NAME",
     "where the picture is shown: window, terminal or headless (none)", displayProblem},
    {Setting::Font, "font", "MOLVEKAN_FONT", "FILE", "the 8x16 PSF console font to draw with", nullptr},
    {Setting::Snapshot, "snapshot", "MOLVEKAN_SNAPSHOT", "PREFIX",
     "write PREFIX0001.png and PREFIX0001.txt, ... at each prompt", nullptr},
    {Setting::Marks, "marks", "MOLVEKAN_MARKS", "FILE", "write the marks of each confirmed pass as GPX to FILE",
     nullptr},
    {Setting::Scale, "scale", "MOLVEKAN_SCALE", "RULE",
     "the window's scale: fit (whole pixels where they fill most of it) or whole (always)", scaleProblem},
    {Setting::Palette, "palette", "MOLVEKAN_PALETTE", "NAME",
     "the window's and 24-bit terminal colours: standard or daylight (lighter, for sunlight)", paletteProblem},
    {Setting::Card, "card", "MOLVEKAN_CARD", "FILE",
     "write the mark-laying card to FILE (- for standard output at the end)", cardProblem},
    {Setting::Variation, "variation", "MOLVEKAN_VARIATION", "DEGREES",
     "magnetic variation for the card's magnetic bearings: 3.5W, 12E, -3.5", variationProblem},
    {Setting::Nmea, "nmea", "MOLVEKAN_NMEA", "TARGET",
     "send the marks as NMEA 0183 to a file, a serial device or udp:HOST:PORT", nmeaTargetProblem},
    {Setting::NmeaBaud, "nmea-baud", "MOLVEKAN_NMEA_BAUD", "RATE", "the serial device's rate (4800 unless given)",
     rateProblem},
    {Setting::Line, "line", "MOLVEKAN_LINE", "METRES",
     "lay the start line's pin end METRES to port of START, square to the course",
     lineProblem<parseLineMetres, kLineMetresForm>},
    {Setting::Fleet, "fleet", "MOLVEKAN_FLEET", "N",
     "or find the line's length from N boats: N x --boat-length x --line-factor", lineProblem<parseBoats, kBoatsForm>},
    {Setting::BoatLength, "boat-length", "MOLVEKAN_BOAT_LENGTH", "METRES", "the boats' length, for --fleet",
     lineProblem<parseLineMetres, kLineMetresForm>},
    {Setting::LineFactor, "line-factor", "MOLVEKAN_LINE_FACTOR", "F",
     "the line's length per boat in boat lengths, for --fleet (1.5 unless given)",
     lineProblem<parseLineFactor, kLineFactorForm>},
    {Setting::LineBias, "line-bias", "MOLVEKAN_LINE_BIAS", "DEGREES",
     "turn the pin end upwind by DEGREES (negative: downwind; 0 unless given)",
     lineProblem<parseLineBias, kLineBiasForm>},
    {Setting::Gps, "gps", "MOLVEKAN_GPS", "TARGET",
     "take fixes from a serial device, udp:PORT, udp:HOST:PORT or gpsd[:HOST[:PORT]]", gpsTargetProblem},
    {Setting::GpsBaud, "gps-baud", "MOLVEKAN_GPS_BAUD", "RATE", "the GPS's serial rate (4800 unless given)",
     rateProblem},
    {Setting::Fixes, "fixes", "MOLVEKAN_FIXES", "N", "average N good fixes for a position (10 unless given)",
     fixesProblem},
    {Setting::GpsWait, "gps-wait", "MOLVEKAN_GPS_WAIT", "SECONDS",
     "give up when the fixes have not come within SECONDS (30 unless given)", gpsWaitProblem},
    {Setting::StartFromGps, "start-from-gps", "MOLVEKAN_START_FROM_GPS", "",
     "type the start's position from the mean of the GPS's fixes (with --gps)", flagProblem, true},
}};

}  // namespace

std::span<const SettingOption> settingTable() { return kSettings; }

// The match is exact and minds case: YES or empty text gives nullopt, which flagProblem turns into
// a refusal.
std::optional<bool> flagValue(std::string_view value) {
    if (value == "1" || value == "yes" || value == "true") return true;
    if (value == "0" || value == "no" || value == "false") return false;
    return std::nullopt;
}

}  // namespace molvekan
