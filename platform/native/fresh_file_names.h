// The name a file takes beside its target while it is being put in place: made from the target's
// name and the writer's process id (".marks.gpx.molvekan-4711"), so that a writer killed where no
// handler runs leaves at most one such file per target. A writer holds an exclusive lock (flock)
// on its fresh file for as long as the file has its name, and the lock goes with the writer however
// it ends: so the next writer of that target tells a left file from one still at work by its lock,
// not by its process id, which the system may have given to another process since.
#pragma once

#include <sys/types.h>

#include <string>

namespace molvekan {

// The fresh file's name for the target's file name (no folder) and the writer's process: within
// the longest name a file system takes, whatever the target's length (a long name is shortened
// and tagged with a digest of the whole, so that two long names do not meet).
std::string freshFileName(const std::string& targetName, pid_t writer);

// Removes from the folder the fresh files of the target whose writers are gone: no process holds
// their lock. This process's own files are left alone. Whatever cannot be read or removed is left
// as it is.
void removeLeftFreshFiles(const std::string& folder, const std::string& targetName);

// Takes the lock that marks the fresh file open on `fd` as at work; true when it was taken.
bool holdFreshFile(int fd);

}  // namespace molvekan
