/*
 * Opens the window display through a module loaded at run time: the module's file is found, its
 * entry function looked up, and that function fills in the OpenedWindow. A step that fails returns
 * early with the reason in whyNot.
 */
#include "platform/native/window_module.h"

#include <optional>
#include <string>

#include "platform/native/program_module.h"

namespace molvekan {
namespace {

using OpenWindowEntry = void (*)(const Font*, const WindowSettings*, OpenedWindow*);

std::string whyNotLoaded(const std::string& detail) {
    // Any mention of SDL2 in the loader's message picks the text that names the package.
    if (detail.find("SDL2") != std::string::npos)
        return "the window needs the SDL2 library (Debian's libsdl2-2.0-0), which cannot be loaded: " + detail;
    return "the window display cannot be loaded: " + detail;
}

}  // namespace

// The display the module makes and SDL's own handlers live in the module, which stays loaded.
OpenedWindow loadWindowDisplay(const Font& font, const WindowSettings& settings) {
    OpenedWindow opened;
    const std::optional<std::string> module = findProgramModule(kWindowModuleFile);
    if (!module) {
        opened.whyNot = "this build has no window display (SDL2 was not found when it was built)";
        return opened;
    }
    std::string reason;
    // The cast is unchecked, so OpenWindowEntry must match the signature of the function the
    // module exports.
    const auto open = reinterpret_cast<OpenWindowEntry>(loadModuleEntry(*module, kWindowModuleEntry, reason));
    if (open == nullptr) {
        opened.whyNot = whyNotLoaded(reason);
        return opened;
    }
    open(&font, &settings, &opened);
    return opened;
}

}  // namespace molvekan
