#include "platform/window/picture_placement.h"

#include <algorithm>

#include "platform/surface.h"

namespace molvekan {

int PicturePlacement::width() const { return kSurfaceWidth * scale; }
int PicturePlacement::height() const { return kSurfaceHeight * scale; }

int fittingScale(int width, int height) {
    return std::max(1, std::min(width / kSurfaceWidth, height / kSurfaceHeight));
}

PicturePlacement placePicture(int width, int height) {
    PicturePlacement placement;
    placement.scale = fittingScale(width, height);
    // Halving towards zero leaves an odd pixel of border on the right or at the bottom.
    placement.x = (width - placement.width()) / 2;
    placement.y = (height - placement.height()) / 2;
    return placement;
}

}  // namespace molvekan
