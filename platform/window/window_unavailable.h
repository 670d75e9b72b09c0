// The failure of opening the window display: no desktop, no window, no renderer. The message
// says why in one line; the start-up then falls back to the terminal or gives up.
#pragma once

#include <stdexcept>
#include <string>

#include <SDL.h>

namespace molvekan {

struct WindowUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// WindowUnavailable with what SDL says went wrong.
[[noreturn]] inline void throwWindowUnavailable(const std::string& what) {
    throw WindowUnavailable(what + ": " + SDL_GetError());
}

}  // namespace molvekan
