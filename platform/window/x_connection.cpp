#include "platform/window/x_connection.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

namespace molvekan::x_connection {
namespace {

HeldNotices heldNotices = nullptr;

// Xlib as SDL loads it, when the process runs: the program needs no Xlib of its own where no
// window opens (in the terminal, headless), and SDL then finds the same library already loaded.
struct Xlib {
    XErrorHandler (*setErrorHandler)(XErrorHandler) = nullptr;
    XIOErrorHandler (*setIoErrorHandler)(XIOErrorHandler) = nullptr;
};

template <typename Function>
void find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
}

Xlib loadXlib() {
    Xlib x;
    void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return x;
    find(library, "XSetErrorHandler", x.setErrorHandler);
    find(library, "XSetIOErrorHandler", x.setIoErrorHandler);
    return x;
}

int ignoreError(Display*, XErrorEvent*) { return 0; }

void writeOut(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Never returns: Xlib would end the process with its own line and exit status 1.
int endTheRun(Display*) {
    if (heldNotices != nullptr) writeOut(heldNotices());
    writeOut("\nmolvekan: ");
    writeOut(kLostMessage);
    writeOut("\n");
    ::_exit(255);
}

}  // namespace

void guard(HeldNotices notices) {
    heldNotices = notices;
    const Xlib x = loadXlib();
    if (x.setErrorHandler != nullptr) x.setErrorHandler(ignoreError);
    if (x.setIoErrorHandler != nullptr) x.setIoErrorHandler(endTheRun);
}

}  // namespace molvekan::x_connection
