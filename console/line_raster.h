// The geometry of a drawn line: the part of a segment that survives the clip area, and the pixels
// a segment sets. Pure functions of their arguments. Every product is carried in 64 bits, so any
// two 16-bit end points are clipped and rasterised exactly, without overflow; every point returned
// lies between the segment's own end points and so fits a Point again.
#pragma once

#include <cstdint>
#include <optional>

#include "console/line_drawing_state.h"

namespace molvekan {

struct Segment {
    Point from;
    Point to;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// Moves flagged end points onto the area's edges one edge at a time (the first end point while it
// is outside, then the second), rounding each moved point before the next step; nothing when the
// segment misses the area. The result therefore follows the rounded points, not the exact line.
std::optional<Segment> clipSegment(Segment segment, const ClipArea& area);

// The pixels of a segment, counted from its left end: one per step along the major axis, with the
// minor coordinate advancing a quarter pixel earlier than nearest rounding would. Both end points
// are among them, and swapping the end points gives the same pixels.
class LineRaster {
public:
    explicit LineRaster(Segment segment);

    int pixelCount() const { return static_cast<int>(major_) + 1; }
    Point pixel(int index) const;  // index 0 .. pixelCount() - 1

private:
    Point start_;
    bool xMajor_;
    int ySign_;
    std::int64_t major_;
    std::int64_t minor_;
};

template <typename SetPixel>
void forEachPixel(Segment segment, SetPixel&& setPixel) {
    const LineRaster raster(segment);
    for (int index = 0; index < raster.pixelCount(); ++index) setPixel(raster.pixel(index));
}

}  // namespace molvekan
