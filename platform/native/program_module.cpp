/*
 * Locates a module from the path of the running executable, then opens it and looks up its entry.
 * Callers pass the found path on to loadModuleEntry and cast the result to the entry's signature,
 * which nothing here can check.
 */
#include "platform/native/program_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/native/path_parts.h"

namespace molvekan {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string loaderReason() {
    const char* error = ::dlerror();
    return error != nullptr ? error : "unknown error";
}

}  // namespace

std::optional<std::string> findProgramModule(const char* fileName) {
    char program[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program);
    // readlink adds no terminating null and cuts a long path silently, so a length that fills the
    // buffer is refused as possibly cut.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof program) return std::nullopt;
    const std::string folder = folderOf(std::string(program, static_cast<std::size_t>(length)));
    // For /usr/bin/molvekan the places are /usr/bin/ and /usr/lib/molvekan/, tried in that order.
    const std::array<std::string, 2> places{folder + "/" + fileName, folderOf(folder) + "/lib/molvekan/" + fileName};
    for (const std::string& place : places)
        if (isRegularFile(place)) return place;
    return std::nullopt;
}

void* loadModuleEntry(const std::string& module, const char* entryName, std::string& whyNot) {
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
