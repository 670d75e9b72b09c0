// The points and the drawing state of line drawing: the last point where a segment ended and
// the clip area, which is the whole surface after the first switch to graphics.
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace molvekan {

struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct ClipArea {
    int left = 0;
    int top = 0;
    int right = kSurfaceWidth - 1;
    int bottom = kSurfaceHeight - 1;
};

struct LineState {
    Point last{kSurfaceWidth / 2, kSurfaceHeight / 2};
    ClipArea clip{};
};

}  // namespace molvekan
