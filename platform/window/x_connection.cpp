#include "platform/window/x_connection.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include "platform/posix/deadline.h"
#include "platform/posix/write_all.h"

namespace molvekan::x_connection {
namespace {

HeldNotices heldNotices = nullptr;

// All the end may wait for a standard error that takes nothing before the process ends anyway.
constexpr int kLastWordsMs = 200;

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

// Never returns: Xlib would end the process with its own line and exit status 1.
int endTheRun(Display*) {
    const Deadline deadline(kLastWordsMs);
    if (heldNotices != nullptr) writeAllBefore(STDERR_FILENO, heldNotices(), deadline);
    writeAllBefore(STDERR_FILENO, "molvekan: ", deadline);
    writeAllBefore(STDERR_FILENO, kLostMessage, deadline);
    writeAllBefore(STDERR_FILENO, "\n", deadline);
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
