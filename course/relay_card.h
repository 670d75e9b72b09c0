// The re-lay card, for moving the marks after a wind shift: German UTF-8 text like the mark-laying
// card. The entries (the start as entered, the course and first leg before and after), each mark's
// old and new position, the move of each mark boat from the old position to the new one and the
// new ranges and bearings from the start (on the WGS84 ellipsoid, as a GPS shows them); for a pass
// with a start line the pin's old and new position, its move and the new line; and the course
// board of the new first leg: its bearing (magnetic with a variation, else true, and the card says
// so), the green triangle or red rectangle of a turn to starboard or port (the shorter way
// round; no sign for less than half a degree), and "+" or "−" for a longer or shorter leg.
// Pure: the caller gives the time.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "course/course_marks.h"

namespace molvekan {

// The name a page offers the re-lay card under for download.
inline constexpr std::string_view kRelayCardDownloadName = "molvekan-verlegen.txt";

// The signs of the course board (rule 33 of the racing rules).
enum class TurnSign { None, Starboard, Port };    // green triangle, red rectangle
enum class LengthSign { None, Longer, Shorter };  // "+", "−"

// What the course board shows of the new first leg beside its bearing, as decided on the entries
// as typed: the turn the shorter way round and its sign (none under half a degree; exactly 180°
// counts as starboard), and the sign of the leg's length with the two lengths it compared.
struct CourseBoard {
    TurnSign turn = TurnSign::None;
    double turnDegrees = 0;      // the turn's size, 0 up to 180
    bool bothWaysEqual = false;  // a turn of exactly 180°
    LengthSign length = LengthSign::None;
    std::string oldLength;  // as the card writes them: "1", "1.005", "−1"
    std::string newLength;
};

// Both courses must be placed. variationEast: degrees east (west negative), or nothing.
std::string relayCard(const CourseMarks& laid, const CourseMarks& relaid, const CourseBoard& board,
                      std::optional<double> variationEast, std::chrono::sys_seconds writtenAt);

}  // namespace molvekan
