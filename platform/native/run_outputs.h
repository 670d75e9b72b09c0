// The course outputs of a native run: what its settings ask for from the confirmed pass (the card,
// the marks file, the NMEA sentences), handed on as the calculator confirms it. Their notices wait
// for the end of the run with the others; the card is left for the end of the run, on the
// terminal's screen and on standard output when asked for; a run that ends before its results says
// so once, when anything was asked for.
#pragma once

#include <string>

#include "course/course_port.h"
#include "platform/native/course_outputs.h"
#include "platform/native/system_platform.h"

namespace molvekan {

class RunOutputs : public CoursePort {
public:
    // The settings' values have been checked (the setting table). startFrom: the card's note of
    // where the start's entries came from when the program typed them (course_marks.h).
    RunOutputs(const Settings& settings, SystemPlatform& platform, std::string startFrom = "");
    ~RunOutputs() override;
    RunOutputs(const RunOutputs&) = delete;
    RunOutputs& operator=(const RunOutputs&) = delete;

    void passConfirmed(const CourseMarks& marks) override;

private:
    CourseOutputs outputs_;
    SystemPlatform& platform_;
    std::string startFrom_;
    bool handedOn_ = false;
};

}  // namespace molvekan
