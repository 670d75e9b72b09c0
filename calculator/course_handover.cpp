#include "calculator/course_handover.h"

namespace molvekan {

CourseMarks handedOverCourse(const MarkTable& marks, const CourseInput& input) {
    std::array<StoredPosition, 4> positions;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const MarkPosition& mark = marks[i];
        positions[i] = {{mark.latitudeDegrees, mark.latitudeMinutes}, {mark.longitudeDegrees, mark.longitudeMinutes}};
    }
    return courseMarks(positions, input.course, input.legLength);
}

}  // namespace molvekan
