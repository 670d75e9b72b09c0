#include "platform/window/sdl_session.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/window/quiet_standard_error.h"
#include "platform/window/window_unavailable.h"
#include "platform/window/x_connection.h"

namespace molvekan {
namespace {

// The video drivers that show a window on a desktop. SDL falls back to others (offscreen, dummy)
// that show nothing at all.
constexpr std::array<std::string_view, 2> kDesktopDrivers{"x11", "wayland"};

bool onADesktop() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr &&
           std::find(kDesktopDrivers.begin(), kDesktopDrivers.end(), driver) != kDesktopDrivers.end();
}

}  // namespace

SdlSession::SdlSession(std::string_view (*heldNotices)()) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "molvekan");
    x_connection::guard(heldNotices);
    {
        const QuietStandardError quiet;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throwWindowUnavailable("no desktop to open the window on");
    }
    if (!onADesktop()) {
        const std::string driver = SDL_GetCurrentVideoDriver();
        SDL_Quit();
        throw WindowUnavailable("no desktop to open the window on (SDL reaches only its " + driver + " driver)");
    }
    // On X the window's surface is an image of the X server's own, sent by the rectangle; SDL's
    // other way (a texture of a renderer, shown whole) is for desktops without one.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    firstEvent_ = SDL_RegisterEvents(2);
    if (firstEvent_ == static_cast<Uint32>(-1)) {
        SDL_Quit();
        throwWindowUnavailable("no room for the window's events");
    }
}

SdlSession::~SdlSession() { SDL_Quit(); }

}  // namespace molvekan
