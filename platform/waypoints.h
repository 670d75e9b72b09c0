// The marks of a confirmed pass as waypoints for a chartplotter: each named, described in the
// form's German words, given a map symbol, and placed where the form shows it, in millionths of a
// degree (so the six decimals of a file are exact). When a mark's shown value is no position, the
// record says which mark and why instead, and holds no waypoints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace molvekan {

struct Waypoint {
    std::string name;
    std::string description;
    std::string symbol;
    std::int32_t latitudeMicrodegrees = 0;   // north positive, -90e6..90e6
    std::int32_t longitudeMicrodegrees = 0;  // east positive, -180e6 up to (not including) 180e6
};

struct MarkWaypoints {
    std::vector<Waypoint> waypoints;  // START, MARK1, MARK2, MARK3; empty when a mark is no position
    std::string problem;              // one line naming the mark and the reason; empty when usable

    bool usable() const { return problem.empty(); }
};

}  // namespace molvekan
