#include "platform/native/window_module.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace molvekan {
namespace {

namespace fs = std::filesystem;

using OpenWindowEntry = void (*)(const Font*, const WindowSettings*, OpenedWindow*);

// The module beside the running program, where there is one.
std::optional<fs::path> findModule() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const fs::path folder = program.parent_path();
    const std::array<fs::path, 2> places{folder / kWindowModuleFile,
                                         folder.parent_path() / "lib" / "molvekan" / kWindowModuleFile};
    for (const fs::path& place : places)
        if (fs::is_regular_file(place, error)) return place;
    return std::nullopt;
}

std::string whyNotLoaded(const char* error) {
    const std::string detail = error != nullptr ? error : "unknown error";
    if (detail.find("SDL2") != std::string::npos)
        return "the window needs the SDL2 library (Debian's libsdl2-2.0-0), which cannot be loaded: " + detail;
    return "the window display cannot be loaded: " + detail;
}

// The module's entry; the module stays loaded for the rest of the process, as the display it
// makes and SDL's own handlers live in it.
OpenWindowEntry loadEntry(const fs::path& module, std::string& whyNot) {
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        whyNot = whyNotLoaded(::dlerror());
        return nullptr;
    }
    void* entry = ::dlsym(handle, kWindowModuleEntry);
    if (entry == nullptr) whyNot = whyNotLoaded(::dlerror());
    return reinterpret_cast<OpenWindowEntry>(entry);
}

}  // namespace

OpenedWindow loadWindowDisplay(const Font& font, const WindowSettings& settings) {
    OpenedWindow opened;
    const std::optional<fs::path> module = findModule();
    if (!module) {
        opened.whyNot = "this build has no window display (SDL2 was not found when it was built)";
        return opened;
    }
    if (const OpenWindowEntry open = loadEntry(*module, opened.whyNot)) open(&font, &settings, &opened);
    return opened;
}

}  // namespace molvekan
