// PNG files read back for pixel comparisons: the RGB pixels of any PNG, and a 640x480 one turned
// back into the palette's colour indices, exactly or not at all; and a surface written as the
// program writes its snapshots' pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace molvekan::testing {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, row after row
};

// Any colour type and depth, as 8-bit RGB; nothing when the file is no readable PNG.
std::optional<RgbImage> readPng(const std::filesystem::path& path);

// The surface as a snapshot's PNG, put in place whole.
void writeSnapshotPng(const std::string& path, const Surface& surface);

// Nothing unless the image is 640x480 and every pixel is exactly one of the palette's colours.
std::optional<Surface> paletteIndices(const RgbImage& image);

}  // namespace molvekan::testing
