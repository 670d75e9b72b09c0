// Where the 640x480 picture stands in a window: scaled by the largest whole factor that fits
// (at least 1, so a window smaller than the picture shows its middle), centred, with the rest of
// the window black. Whole factors keep every surface pixel a square of equal screen pixels.
#pragma once

namespace molvekan {

struct PicturePlacement {
    int x = 0;  // the picture's top left corner in the window, in screen pixels
    int y = 0;
    int scale = 1;
    int width() const;
    int height() const;
};

// The largest whole factor at which the picture fits into width x height, at least 1.
int fittingScale(int width, int height);

// The picture centred in a window of width x height at the fitting scale.
PicturePlacement placePicture(int width, int height);

}  // namespace molvekan
