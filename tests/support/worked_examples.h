// The worked examples, written once for every test that runs them: the six entries as typed and
// the three marks the form then shows. The geometry, the program flow over the fake platform, the
// headless program and the program in a terminal all answer to these same figures.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>

namespace molvekan::testing {

// A mark as the form shows it: whole degrees and minutes with two decimals.
struct MarkText {
    const char* latitudeDegrees;
    const char* latitudeMinutes;
    const char* longitudeDegrees;
    const char* longitudeMinutes;
};

struct WorkedExample {
    const char* name;
    // Start latitude degrees and minutes, start longitude degrees and minutes, course, leg length.
    std::array<const char*, 6> entries;
    std::array<MarkText, 3> marks;  // marks 1, 2 and 3
};

inline constexpr std::array<WorkedExample, 3> kWorkedExamples{{
    {"NorthOneMile",
     {"54", "0", "10", "0", "0", "1"},
     {{{"54", "1.00", "10", "0.00"}, {"54", "0.75", "9", "59.26"}, {"54", "0.25", "9", "59.26"}}}},
    {"EastOneMile",
     {"54", "0", "10", "0", "90", "1"},
     {{{"54", "0.00", "10", "1.70"}, {"54", "0.43", "10", "1.28"}, {"54", "0.43", "10", "0.43"}}}},
    {"SouthWestShortLeg",
     {"54", "30", "10", "45", "225", "0.8"},
     {{{"54", "29.43", "10", "44.03"}, {"54", "29.33", "10", "44.69"}, {"54", "29.61", "10", "45.18"}}}},
}};

// The six entries as typed keys, each ended by lineEnd.
std::string typedEntries(const WorkedExample& example, std::string_view lineEnd);

// A result row of the form from column 40 to 79, labelled "(label)", as the templates lay it out:
// "(1)   54 °   1.00 ' N    10 °   0.00 ' E".
std::string markRow(int label, const MarkText& mark);

// Failure messages show the example's name.
void PrintTo(const WorkedExample& example, std::ostream* out);

}  // namespace molvekan::testing
