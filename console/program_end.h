// How a run leaves the console: thrown once, after the end sequence has run, carrying the exit
// status; only the process entry catches it.
#pragma once

namespace molvekan {

struct ProgramEnd {
    int exitStatus;
};

}  // namespace molvekan
