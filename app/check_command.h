// `molvekan check`: where a laid mark lies from where the marks file has it, from a typed position
// or from the mean of a GPS's fixes, as one line on standard output per position (a GPS's until
// interrupted, or its first with --once). Returns the exit status: 0 when it printed, within the
// tolerance or not; 1 when the fixes did not come; 2 for a bad command line, marks file, position
// or mark name, with one line on standard error.
#pragma once

#include "platform/command_line.h"

namespace molvekan {

int runCheck(const CheckRequest& request);

}  // namespace molvekan
