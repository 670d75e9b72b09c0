// The window of a build made without SDL2: there is none.
#include "platform/window/window_opening.h"

namespace molvekan {

OpenedWindow openWindowDisplay(const Font&, const WindowSettings&) {
    OpenedWindow none;
    none.whyNot = "this build has no window display (SDL2 was not found when it was built)";
    return none;
}

}  // namespace molvekan
