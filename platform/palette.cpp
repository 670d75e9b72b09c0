/*
 * Maps an exact, case-sensitive name to a shared palette, else null.
 */
#include "platform/palette.h"

namespace molvekan {

const Palette* paletteNamed(std::string_view name) {
    if (name == "standard") return &kPalette;
    if (name == "daylight") return &kDaylightPalette;
    return nullptr;
}

}  // namespace molvekan
