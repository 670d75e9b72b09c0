// The name a file takes beside its target while it is being put in place: made from the target's
// name and the writer's process id (".marks.gpx.molvekan-4711"), so that a writer killed where no
// handler runs leaves at most one such file per target, and the next writer of that target can
// tell it from the files of writers still at work and remove it.
#pragma once

#include <sys/types.h>

#include <string>

namespace molvekan {

// The fresh file's name for the target's file name (no folder) and the writer's process: within
// the longest name a file system takes, whatever the target's length (a long name is shortened
// and tagged with a digest of the whole, so that two long names do not meet).
std::string freshFileName(const std::string& targetName, pid_t writer);

// Removes from the folder the fresh files of the target whose writers are gone: their process no
// longer exists. A process id in use again keeps its file until that process ends too; this
// process's own files are left alone. Whatever cannot be read or removed is left as it is.
void removeLeftFreshFiles(const std::string& folder, const std::string& targetName);

}  // namespace molvekan
