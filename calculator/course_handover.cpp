/*
 * Copies each stored position unchanged into the form courseMarks takes, lets it build the course,
 * then adds the two entries as text in the echo's own format.
 */
#include "calculator/course_handover.h"

#include <string>

#include "calculator/entry_fields.h"
#include "numbers/templates.h"

namespace molvekan {
namespace {

// What the echo's field shows, without the blanks that right-align it: "183", "%10.00".
std::string echoText(std::size_t entry, Single value) {
    const std::string field = formatField(scanTemplate(kEntryFields[entry].echoTemplate), value);
    // The field must hold something besides blanks: for an all-blank one the search gives npos and
    // substr throws.
    return field.substr(field.find_first_not_of(' '));
}

}  // namespace

CourseMarks handedOverCourse(const MarkTable& marks, const CourseInput& input) {
    std::array<StoredPosition, 4> positions;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const MarkPosition& mark = marks[i];
        // Degrees and minutes stay apart, since joining them could round.
        positions[i] = {{mark.latitudeDegrees, mark.latitudeMinutes}, {mark.longitudeDegrees, mark.longitudeMinutes}};
    }
    CourseMarks course = courseMarks(positions, input.course, input.legLength);
    course.courseEcho = echoText(kCourseEntry, input.course);
    course.legLengthEcho = echoText(kLegLengthEntry, input.legLength);
    return course;
}

}  // namespace molvekan
