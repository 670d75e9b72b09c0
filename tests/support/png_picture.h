// Reads a snapshot PNG back into its pixels, for tests that compare a display's picture with the
// headless snapshot of the same keys.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace molvekan::testing {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3, rows top to bottom
};

// Nothing when the file is no 8-bit RGB PNG.
std::optional<RgbPicture> readRgbPng(const std::filesystem::path& path);

}  // namespace molvekan::testing
