// The page has no check command: its command line is never one (a mark is checked with the
// native program, beside the GPS).
#include "app/check_command.h"

namespace molvekan {

int runCheck(const CheckRequest&) { return kUsageErrorStatus; }

}  // namespace molvekan
