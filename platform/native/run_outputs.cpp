/*
 * Hands a confirmed pass to the outputs and leaves their card with the platform for the end of the
 * run; if destroyed without one, holds the outputs' notice for that case instead.
 */
#include "platform/native/run_outputs.h"

#include <chrono>

#include "platform/posix/held_notices.h"

namespace molvekan {

RunOutputs::RunOutputs(const Settings& settings, SystemPlatform& platform, std::string startFrom)
    : outputs_(settings), platform_(platform), startFrom_(std::move(startFrom)) {}

RunOutputs::~RunOutputs() {
    if (!handedOn_) held_notices::hold(outputs_.endedWithoutMarks());
}

void RunOutputs::passConfirmed(const CourseMarks& marks) {
    // Set first, so that an exception below does not make the destructor hold that notice too.
    handedOn_ = true;
    CourseMarks handed = marks;
    handed.startFrom = startFrom_;
    held_notices::hold(
        outputs_.handOn(handed, std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())));
    platform_.leaveAtEnd(
        {outputs_.card(), outputs_.cardToStandardOutput(), outputs_.cardGivenAs() + ": no card written"});
}

}  // namespace molvekan
