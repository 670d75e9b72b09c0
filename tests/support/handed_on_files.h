// Reading back what the program hands on, for the tests that compare it: the waypoints of a GPX
// file as gpsbabel reads them, a card or GPX file without its time of writing, the geodesic
// inverse and direct problems of GeographicLib's own GeodSolve, and how far apart two bearings are.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace molvekan::testing {

// name -> (latitude, longitude) as gpsbabel writes them, from the waypoints or (route) the route.
std::map<std::string, std::pair<std::string, std::string>> gpxWaypoints(const std::filesystem::path& file, bool route);

// The text with every time of writing taken out: a GPX <time> element and a card's UTC line.
std::string withoutTime(std::string text);

// GeodSolve -i for each pair of points: the bearing at the first point and the length in metres.
struct SolvedLine {
    double azimuth = 0;
    double metres = 0;
};
// Each element: latitude 1, longitude 1, latitude 2, longitude 2 as decimal text.
std::vector<SolvedLine> geodSolveInverse(const std::vector<std::array<std::string, 4>>& lines);

// GeodSolve's direct problem for each line: the point it leads to.
struct SolvedPoint {
    double latitude = 0;
    double longitude = 0;
};
// Each element: latitude, longitude, bearing, metres as decimal text.
std::vector<SolvedPoint> geodSolveDirect(const std::vector<std::array<std::string, 4>>& lines);

// A number as exact decimal text for GeodSolve: 17 significant digits.
std::string exactText(double value);

// Degrees between two bearings, 0 to 180.
double angleApart(double a, double b);

}  // namespace molvekan::testing
