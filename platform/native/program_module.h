// The program's own modules (the window display, the marks file reader, the snapshots' PNG
// writer), each loaded only when its part of the program is needed, so that other runs never load
// the libraries behind it. A module is looked for only beside the program itself: in the
// program's own folder (a build tree) or in lib/molvekan/ beside the bin/ folder it is installed
// in; never in the current folder or in a path taken from the environment.
#pragma once

#include <optional>
#include <string>

namespace molvekan {

// Where the module of that file name is, if there is one.
std::optional<std::string> findProgramModule(const char* fileName);

// The module's entry of that name; null, with the loader's reason in `whyNot`, when the module or
// a library it needs cannot be loaded. The module stays loaded for the rest of the process.
void* loadModuleEntry(const std::string& module, const char* entryName, std::string& whyNot);

}  // namespace molvekan
