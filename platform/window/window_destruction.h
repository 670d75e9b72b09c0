// Any program on the same X server may destroy the window (xdotool windowclose does), which is no
// close request: X then tells the window's own connection that the window is gone, and SDL hands
// that on as a system event. The run cannot go on without its window: it ends as the loss of the
// X server ends it, with the notices held for the end, one line and exit status 255, thrown as
// WindowLost to the process entry, which reports it so. Wayland lets no program destroy another's
// window.
#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string_view>

namespace molvekan {

struct WindowLost : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The line the run ends with when another program has destroyed the window.
inline constexpr std::string_view kDestroyedMessage = "lost the window: another program destroyed it";

// SDL's system events switched on, so that the window's destruction reaches the program.
void watchForDestruction();

// True when the event tells that `window` has been destroyed.
bool destroys(const SDL_Event& event, SDL_Window* window);

}  // namespace molvekan
