// What a GPS receiver says of one moment, whoever spoke it (an NMEA 0183 sentence or a report of
// gpsd): a fix, a void fix, or something that is no fix, and why. An RMC and a GGA of one time
// describe one fix; the receiver's time, as it wrote it, tells them apart from the next.
#pragma once

#include <string>

#include "course/geodesic.h"

namespace molvekan {

// Decimal degrees, north and east positive.
using GpsFix = GeodesicPoint;

enum class ReportKind {
    Fix,
    VoidFix,      // the receiver says it has no fix (RMC status V or mode N, GGA quality 0, TPV mode 0 or 1)
    BadChecksum,  // the checksum is missing or does not match
    TooLong,      // more than 82 characters from "$" to CR LF
    Unreadable,   // noise, a sentence cut short, a field that is no number
    Other,        // a sentence or report that carries no fix (GSV, VTG, gpsd's SKY ...)
};

struct GpsReport {
    ReportKind kind = ReportKind::Other;
    GpsFix fix{};      // for a fix
    std::string time;  // for a fix: the receiver's time of it as written; empty when it gave none
};

// A report that carries no fix.
inline GpsReport noFix(ReportKind kind) { return {kind, {}, {}}; }

}  // namespace molvekan
