#include "course/recorded_pass.h"

namespace molvekan {

RecordedPass recordedPass(const CourseMarks& marks) {
    const StoredPosition& start = marks.marks[0].position;
    return {{static_cast<float>(start.latitude.degrees), static_cast<float>(start.latitude.minutes),
             static_cast<float>(start.longitude.degrees), static_cast<float>(start.longitude.minutes)},
            static_cast<float>(marks.course),
            static_cast<float>(marks.legLength),
            marks.startLine ? std::optional<StartLineSettings>(marks.startLine->settings) : std::nullopt};
}

}  // namespace molvekan
