// The window's keyboard: SDL's key and text-input events turned into the keys of the console.
// Characters come from text input (UTF-8 into code page 437, so that every keyboard layout, AltGr
// and dead keys work; characters the code page lacks give nothing); Enter, Backspace, Tab, Esc and
// the named keys with Shift, Ctrl and Alt, Ctrl-letters as their bytes (Ctrl-C is 3), Alt-letters
// and Ctrl-Break come from key events. Alt is the left Alt key; the right one is taken as AltGr.
// No press gives two keys: the text that a press with Ctrl or Alt brings along (an Alt-letter's
// letter) is dropped.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>

#include "platform/key.h"

namespace molvekan {

class WindowKeys {
public:
    // A key press or its repeat: the key it gives by itself, if any.
    std::optional<Key> keyDown(const SDL_Keysym& pressed);
    // A text input: its characters, unless its key press gave a key already.
    void text(const char* utf8, std::deque<Key>& out);

private:
    bool textTaken_ = false;  // the last key press gave its key; text that comes of it is dropped
};

}  // namespace molvekan
