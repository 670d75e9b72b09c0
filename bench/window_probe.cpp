// Times the start of the program in its window on the X server of DISPLAY: from the start of the
// process to the window being mapped and to the first frame in it that is not all black.
// Usage: window_probe PROGRAM  (prints "mapped MS first-frame MS"). Figures only, for bench/window.sh.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool showsAnything(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool lit = false;
    for (int y = 0; y < attributes.height && !lit; ++y) {
        for (int x = 0; x < attributes.width && !lit; ++x) lit = XGetPixel(image, x, y) != 0;
    }
    XDestroyImage(image);
    return lit;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X server on DISPLAY\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        setenv("MOLVEKAN_DISPLAY", "window", 1);
        execl(argv[1], argv[1], nullptr);
        _exit(127);
    }
    Window window = 0;
    while (window == 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) window = event.xmap.window;
    }
    const double mapped = millisecondsSince(start);
    while (!showsAnything(display, window)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double firstFrame = millisecondsSince(start);
    std::printf("mapped %.1f first-frame %.1f\n", mapped, firstFrame);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
