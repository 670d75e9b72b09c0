#include "platform/native/program_module.h"

#include <dlfcn.h>

#include <array>
#include <system_error>

namespace molvekan {

namespace fs = std::filesystem;

std::optional<fs::path> findProgramModule(const char* fileName) {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const fs::path folder = program.parent_path();
    const std::array<fs::path, 2> places{folder / fileName, folder.parent_path() / "lib" / "molvekan" / fileName};
    for (const fs::path& place : places)
        if (fs::is_regular_file(place, error)) return place;
    return std::nullopt;
}

namespace {

std::string loaderReason() {
    const char* error = ::dlerror();
    return error != nullptr ? error : "unknown error";
}

}  // namespace

void* loadModuleEntry(const fs::path& module, const char* entryName, std::string& whyNot) {
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        whyNot = loaderReason();
        return nullptr;
    }
    void* entry = ::dlsym(handle, entryName);
    if (entry == nullptr) whyNot = loaderReason();
    return entry;
}

}  // namespace molvekan
