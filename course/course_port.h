// Where the calculator hands the marks of each confirmed pass, as the mark table stores them. The
// process entry gives it the course outputs of its build (the card, the marks file, the NMEA
// sentences, the page's downloads). Nothing done here changes the run.
#pragma once

#include "course/course_marks.h"

namespace molvekan {

class CoursePort {
public:
    virtual ~CoursePort() = default;

    // Called once the three marks of a confirmed pass stand on the form.
    virtual void passConfirmed(const CourseMarks& marks) = 0;
};

}  // namespace molvekan
