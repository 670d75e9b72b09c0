// The window of a build with SDL2.
#include "platform/window/window_opening.h"

#include "platform/window/window_display.h"
#include "platform/window/window_unavailable.h"

namespace molvekan {

OpenedWindow openWindowDisplay(const Font& font, const WindowSettings& settings) {
    OpenedWindow opened;
    try {
        auto window = std::make_unique<WindowDisplay>(font, settings);
        opened.inputWait = window.get();
        opened.display = std::move(window);
    } catch (const WindowUnavailable& failure) {
        opened.whyNot = failure.what();
    }
    return opened;
}

}  // namespace molvekan
