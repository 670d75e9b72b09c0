/*
 * Picks the X11 DestroyNotify of one window out of SDL's system events, which SDL drops unless
 * watchForDestruction has enabled them.
 */
#include "platform/window/window_destruction.h"

#include <SDL_syswm.h>

namespace molvekan {

void watchForDestruction() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

bool destroys(const SDL_Event& event, SDL_Window* window) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return false;
    const SDL_SysWMmsg& message = *event.syswm.msg;
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != DestroyNotify) return false;
    SDL_SysWMinfo info;
    // SDL reads the version to know the caller's struct layout; the query fails when it is unset.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
           message.msg.x11.event.xdestroywindow.window == info.info.x11.window;
}

}  // namespace molvekan
