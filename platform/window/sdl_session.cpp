#include "platform/window/sdl_session.h"

#include "platform/window/window_unavailable.h"

namespace molvekan {

SdlSession::SdlSession() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "molvekan");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throwWindowUnavailable("no desktop to open the window on");
    firstEvent_ = SDL_RegisterEvents(2);
    if (firstEvent_ == static_cast<Uint32>(-1)) {
        SDL_Quit();
        throwWindowUnavailable("no room for the window's events");
    }
}

SdlSession::~SdlSession() { SDL_Quit(); }

}  // namespace molvekan
