#include "platform/window/picture_scaling.h"

#include <algorithm>

namespace molvekan {

// The middle of screen pixel s lies at (s + 1/2) * pictureLength / screenLength picture pixels: in
// the picture pixel that covers it, or on the border between two, then the one before it.
PictureScaling::Axis::Axis(int pictureLength, int screenLength)
    : source(static_cast<std::size_t>(std::max(screenLength, 0))),
      first(static_cast<std::size_t>(pictureLength) + 1, std::max(screenLength, 0)) {
    for (int s = screenLength - 1; s >= 0; --s) {
        const auto shown = static_cast<int>(((2LL * s + 1) * pictureLength - 1) / (2LL * screenLength));
        source[static_cast<std::size_t>(s)] = shown;
        first[static_cast<std::size_t>(shown)] = s;
    }
    // A picture pixel no screen pixel shows starts where the next one does.
    for (int p = pictureLength - 1; p >= 0; --p) {
        auto& start = first[static_cast<std::size_t>(p)];
        start = std::min(start, first[static_cast<std::size_t>(p) + 1]);
    }
}

PictureScaling::PictureScaling(const PicturePlacement& placement)
    : placement_(placement), columns_(kSurfaceWidth, placement.width), rows_(kSurfaceHeight, placement.height) {}

PixelRect PictureScaling::onScreen(const PixelRect& part) const {
    const auto at = [](const std::vector<int>& first, int p) { return first[static_cast<std::size_t>(p)]; };
    const int left = at(columns_.first, part.x);
    const int top = at(rows_.first, part.y);
    return PixelRect{placement_.x + left, placement_.y + top, at(columns_.first, part.x + part.width) - left,
                     at(rows_.first, part.y + part.height) - top};
}

void PictureScaling::paint(const Surface& picture, const std::array<std::uint32_t, 16>& colours, const PixelRect& area,
                           std::uint32_t* out) const {
    const auto width = static_cast<std::size_t>(area.width);
    const int* columnSource = columns_.source.data() + (area.x - placement_.x);
    int previousRow = -1;
    for (int y = 0; y < area.height; ++y, out += width) {
        const int row = rows_.source[static_cast<std::size_t>(area.y - placement_.y + y)];
        // Screen rows that show the same picture row are alike.
        if (row == previousRow) {
            std::copy(out - width, out, out);
            continue;
        }
        const std::uint8_t* from = &picture.pixels[static_cast<std::size_t>(row * kSurfaceWidth)];
        for (std::size_t x = 0; x < width; ++x) out[x] = colours[from[columnSource[x]] & 0x0F];
        previousRow = row;
    }
}

}  // namespace molvekan
