/*
 * Turns a course into the keys of a whole run, and lets GoogleTest print it by name: PrintTo is
 * found through CourseCase's namespace.
 */
#include "tests/support/course_cases.h"

namespace molvekan::testing {

std::string wholeRunKeys(const CourseCase& course) {
    std::string keys;
    for (const char* entry : course.entries) keys.append(entry).append("\n");
    return keys + "j\n\n";
}

void PrintTo(const CourseCase& course, std::ostream* out) { *out << course.name; }

}  // namespace molvekan::testing
