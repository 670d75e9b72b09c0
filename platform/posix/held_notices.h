// Notices for standard error that wait for the end of the run, so that none lands inside the
// picture. They are held where a signal handler can reach them, so that a run ended by a signal
// still gives them, and they are written once, by whichever end comes first.
#pragma once

#include <string_view>

namespace molvekan::held_notices {

// Adds whole lines. The room for them is a few KiB; what does not fit is dropped.
void hold(std::string_view lines);
// Writes what is held to standard error, unless it has been written already.
void writeHeld();
// For a signal handler: what is held and not yet written, counted as written from now on.
std::string_view takeHeld();

}  // namespace molvekan::held_notices
