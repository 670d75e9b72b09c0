/*
 * Turns a worked example into the keys a test types and the rows it expects to see.
 */
#include "tests/support/worked_examples.h"

#include <cstdio>

namespace molvekan::testing {

std::string typedEntries(const WorkedExample& example, std::string_view lineEnd) {
    std::string keys;
    for (const char* entry : example.entries) keys.append(entry).append(lineEnd);
    return keys;
}

std::string markRow(int label, const MarkText& mark) {
    char row[96];
    // The widths align the figures to the right: longitude degrees "9" become "  9", minutes
    // "0.00" become " 0.00".
    std::snprintf(row, sizeof row, "(%d)   %2s °  %5s ' N   %3s °  %5s ' E", label, mark.latitudeDegrees,
                  mark.latitudeMinutes, mark.longitudeDegrees, mark.longitudeMinutes);
    return row;
}

void PrintTo(const WorkedExample& example, std::ostream* out) { *out << example.name; }

}  // namespace molvekan::testing
