// `molvekan relay`: the course of an earlier marks file laid again for a new course and first leg,
// without a display. Prints the re-lay card and writes the new pass's outputs that its settings
// ask for; returns the exit status (0; 1 when the new marks were not all handed on; 2 for a bad
// command line or marks file, with nothing written; the run-time error's code when the
// computation fails, as a run with these entries would end).
#pragma once

#include "platform/command_line.h"

namespace molvekan {

int runRelay(const RelayRequest& request);

}  // namespace molvekan
