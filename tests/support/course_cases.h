// The worked cases of the marks the program hands on, written once for every test of the card,
// the marks file, the NMEA sentences and the page: the three worked examples and courses laid
// around the world (west of Greenwich, south of the equator, on the equator, across 180 degrees),
// with the two starts whose echo on the form reads otherwise than they were taken. For each: the
// six entries as typed and the start as the card must write it, worked out by hand.
#pragma once

#include <array>
#include <ostream>
#include <string>

namespace molvekan::testing {

struct CourseCase {
    const char* name;
    // Start latitude degrees and minutes, start longitude degrees and minutes, course, leg length.
    std::array<const char*, 6> entries;
    const char* start;  // the card's START position
    bool noted;         // the card explains how the start was taken
};

inline constexpr std::array<CourseCase, 10> kCourseCases{{
    {"NorthOneMile", {"54", "0", "10", "0", "0", "1"}, "54° 00.00' N  010° 00.00' E", false},
    {"EastOneMile", {"54", "0", "10", "0", "90", "1"}, "54° 00.00' N  010° 00.00' E", false},
    {"SouthWestShortLeg", {"54", "30", "10", "45", "225", "0.8"}, "54° 30.00' N  010° 45.00' E", false},
    {"Solent", {"50", "48", "-1", "-5", "225", "1"}, "50° 48.00' N  001° 05.00' W", true},
    {"Sydney", {"-33", "-50", "151", "15", "90", "1"}, "33° 50.00' S  151° 15.00' E", true},
    {"SanFrancisco", {"37", "49", "-122", "-25", "270", "1.5"}, "37° 49.00' N  122° 25.00' W", true},
    {"OnTheEquator", {"0", "0", "-30", "0", "180", "2"}, "00° 00.00' N  030° 00.00' W", false},
    {"AcrossTheDateLine", {"-17", "-45", "179", "58", "90", "4"}, "17° 45.00' S  179° 58.00' E", true},
    {"HalfADegreeEntered", {"54.5", "0", "10", "0", "0", "1"}, "54° 30.00' N  010° 00.00' E", true},
    {"MixedSigns", {"41", "29", "-71", "19", "180", "1"}, "41° 29.00' N  070° 41.00' W", true},
}};

// The six entries as typed keys, each ended by a line feed, then the confirmation and the close.
std::string wholeRunKeys(const CourseCase& course);

void PrintTo(const CourseCase& course, std::ostream* out);

}  // namespace molvekan::testing
