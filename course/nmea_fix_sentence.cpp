/*
 * Takes a sentence through stages, and the first one that fails settles the kind of report:
 * checksum, split at the commas, address, the receiver's own status, and last the position, which
 * RMC and GGA share in fixAt. Body and fields are views into the caller's sentence, so they hold
 * only as long as it does; the time is copied into the report.
 */
#include "course/nmea_fix_sentence.h"

#include <optional>
#include <vector>

#include "course/decimal_text.h"
#include "course/nmea_sentences.h"

namespace molvekan {
namespace {

std::vector<std::string_view> fieldsOf(std::string_view body) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = body.find(',');
        // Without a further comma this takes the whole rest, so there is at least one field. Empty
        // fields are kept, "A,,N" giving three, since the readers find their values by index.
        fields.push_back(body.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        body.remove_prefix(comma + 1);
    }
}

// The bytes between "$" and "*" when the two digits after "*" are their checksum.
std::optional<std::string_view> checkedBody(std::string_view sentence) {
    const auto star = sentence.rfind('*');
    // Exactly two characters must follow the star, so the sentence has to come without its CR LF.
    // The "$" checked by the caller puts the star at index 1 or later, which keeps star - 1 from
    // wrapping.
    if (star == std::string_view::npos || star + 3 != sentence.size()) return std::nullopt;
    const std::string_view body = sentence.substr(1, star - 1);
    const std::string_view given = sentence.substr(star + 1);
    const std::string wanted = nmeaChecksum(body);
    // Lets checksum digits written in small letters match as well.
    const auto upper = [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (upper(given[0]) != wanted[0] || upper(given[1]) != wanted[1]) return std::nullopt;
    return body;
}

bool allDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return !text.empty();
}

// "5401.0200": two digits of degrees (three for a longitude), then minutes below 60 with an
// optional fraction; the hemisphere's letter makes it negative or keeps it.
std::optional<double> angleOf(std::string_view field, std::string_view hemisphere, std::size_t degreeDigits,
                              char positive, char negative, double largest) {
    if (field.size() < degreeDigits + 2 || !allDigits(field.substr(0, degreeDigits + 2))) return std::nullopt;
    // A point is the only thing allowed after the two minute digits, so a field with a digit too
    // many is refused instead of being read as larger minutes.
    if (field.size() > degreeDigits + 2 && field[degreeDigits + 2] != '.') return std::nullopt;
    if (hemisphere.size() != 1 || (hemisphere[0] != positive && hemisphere[0] != negative)) return std::nullopt;
    const auto degrees = plainDecimal(field.substr(0, degreeDigits));
    const auto minutes = plainDecimal(field.substr(degreeDigits));
    if (!degrees || !minutes || *minutes >= 60) return std::nullopt;
    // "5401.0200" with two degree digits splits into 54 and "01.0200", so 54 + 1.02 / 60 = 54.017.
    // The limit is checked before the sign is set: "9000.00" passes as a latitude, "9000.01" does
    // not.
    const double value = *degrees + *minutes / 60;
    if (value > largest) return std::nullopt;
    return hemisphere[0] == negative ? -value : value;
}

// The position in the four fields from `at` on: latitude, N or S, longitude, E or W.
GpsReport fixAt(const std::vector<std::string_view>& fields, std::size_t at) {
    // Reads up to fields[at + 3] unchecked; the callers' size tests cover it. The time is field 1
    // in both kinds of sentence.
    const auto latitude = angleOf(fields[at], fields[at + 1], 2, 'N', 'S', 90);
    const auto longitude = angleOf(fields[at + 2], fields[at + 3], 3, 'E', 'W', 180);
    if (!latitude || !longitude) return noFix(ReportKind::Unreadable);
    return {ReportKind::Fix, {*latitude, *longitude}, std::string(fields[1])};
}

// $--RMC,time,status,lat,N,lon,E,speed,course,date,variation,E[,mode[,navigational status]]
GpsReport rmcReport(const std::vector<std::string_view>& fields) {
    constexpr std::size_t kModeField = 12;
    if (fields.size() < 10) return noFix(ReportKind::Unreadable);
    // The mode is looked at only when the sentence is long enough to have it. Void is settled
    // before the position is read, because a receiver without a fix may leave those fields empty,
    // which would otherwise count as unreadable.
    if (fields[2] == "V" || (fields.size() > kModeField && fields[kModeField] == "N"))
        return noFix(ReportKind::VoidFix);
    if (fields[2] != "A") return noFix(ReportKind::Unreadable);
    return fixAt(fields, 3);
}

// $--GGA,time,lat,N,lon,E,quality,satellites,hdop,altitude,M,separation,M,age,station
GpsReport ggaReport(const std::vector<std::string_view>& fields) {
    // The quality must be a single digit; any but 0 goes on to the position.
    if (fields.size() < 7 || fields[6].size() != 1 || !allDigits(fields[6])) return noFix(ReportKind::Unreadable);
    if (fields[6] == "0") return noFix(ReportKind::VoidFix);
    return fixAt(fields, 2);
}

}  // namespace

GpsReport readNmeaSentence(std::string_view sentence) {
    if (sentence.empty() || sentence.front() != '$') return noFix(ReportKind::Other);
    const auto body = checkedBody(sentence);
    if (!body) return noFix(ReportKind::BadChecksum);
    const std::vector<std::string_view> fields = fieldsOf(*body);
    const std::string_view address = fields.front();
    // An address is two characters for the talker and three for the type, so GPRMC and GNRMC are
    // read alike. A leading P marks a proprietary sentence.
    if (address.size() != 5 || address.front() == 'P') return noFix(ReportKind::Other);
    if (address.substr(2) == "RMC") return rmcReport(fields);
    if (address.substr(2) == "GGA") return ggaReport(fields);
    return noFix(ReportKind::Other);
}

}  // namespace molvekan
