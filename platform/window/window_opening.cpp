// The entry of the window module.
#include "platform/window/window_opening.h"

#include "platform/window/window_display.h"
#include "platform/window/window_unavailable.h"

extern "C" [[gnu::visibility("default")]] void molvekan_open_window(const molvekan::Font* font,
                                                                    const molvekan::WindowSettings* settings,
                                                                    molvekan::OpenedWindow* opened) {
    // Only WindowUnavailable is turned into a message here; it is thrown while the display is
    // being constructed, so both pointers in `opened` keep the null they start with.
    try {
        auto window = std::make_unique<molvekan::WindowDisplay>(*font, *settings);
        // Taken before the move empties `window`; it points into the object `display` then owns.
        opened->inputWait = window.get();
        opened->display = std::move(window);
    } catch (const molvekan::WindowUnavailable& failure) {
        opened->whyNot = failure.what();
    }
}
