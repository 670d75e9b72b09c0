// The picture of a snapshot as a PNG file's bytes: 640x480 in the palette's exact colours, stored
// as a 4-bit palette image (the surface's 16 colour numbers are the image's own palette indices),
// each row unfiltered for speed, as snapshots are taken at every prompt.
#pragma once

#include <string>

#include "platform/surface.h"

namespace molvekan {

// Throws std::runtime_error when libpng fails.
std::string encodeSnapshotPng(const Surface& surface);

}  // namespace molvekan
