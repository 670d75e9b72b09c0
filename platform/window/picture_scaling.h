// The picture scaled nearest-neighbour into the place the scale rule gives it in the window: each
// screen pixel shows the picture pixel under its middle (where the middle lies on the border of
// two, the one to the left or above, as ImageMagick's -sample takes it). So a part of the picture
// drawn again gives exactly the pixels that drawing the whole picture gives there, at a whole, a
// fractional or a shrinking scale, and the middle of each picture pixel's screen pixels shows it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/picture_placement.h"
#include "platform/surface.h"

namespace molvekan {

// A rectangle of pixels, its top left corner at x, y.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class PictureScaling {
public:
    explicit PictureScaling(const PicturePlacement& placement);

    const PicturePlacement& placement() const { return placement_; }
    // The screen pixels that show the picture pixels of `part`; empty where none do (a shrunk
    // picture shows some picture pixels not at all).
    PixelRect onScreen(const PixelRect& part) const;
    // The screen pixels of `area` (within the placement) as the picture shows them through
    // `colours`, row by row into `out`, which holds area.width * area.height pixels.
    void paint(const Surface& picture, const std::array<std::uint32_t, 16>& colours, const PixelRect& area,
               std::uint32_t* out) const;

private:
    struct Axis {
        Axis(int pictureLength, int screenLength);
        std::vector<int> source;  // the picture pixel each screen pixel of the placement shows
        std::vector<int> first;   // the first screen pixel showing each picture pixel, and one past the end
    };

    PicturePlacement placement_;
    Axis columns_;
    Axis rows_;
};

}  // namespace molvekan
