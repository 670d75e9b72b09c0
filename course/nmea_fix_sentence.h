// One NMEA 0183 sentence read for its fix: RMC and GGA of any talker ("$GPRMC", "$GNGGA",
// "$GLRMC", ...), checked against its checksum (the exclusive or of the bytes between "$" and "*",
// two hexadecimal digits, which every sentence here must carry). Positions are "ddmm.mmmm" and
// "dddmm.mmmm" with N, S, E or W. RMC with status V or mode N and GGA with quality 0 are void
// fixes; every other sentence, a proprietary one ("$P...") too, carries no fix.
#pragma once

#include <string_view>

#include "course/gps_report.h"

namespace molvekan {

// The sentence from its "$" up to (not including) its line end.
GpsReport readNmeaSentence(std::string_view sentence);

}  // namespace molvekan
