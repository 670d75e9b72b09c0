/*
 * Reads PNG files with libpng's simplified interface and turns their pixels back into palette
 * indices; writes a surface with the program's own encoder and file replacement. A picture goes
 * through readPng and then paletteIndices, after which it can be compared with a surface index by
 * index.
 */
#include "tests/support/png_image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/native/file_replacement.h"
#include "platform/native/snapshot_png.h"

namespace molvekan::testing {

std::optional<RgbImage> readPng(const std::filesystem::path& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_stdio(&image, file.get()) == 0) return std::nullopt;
    // Set between the two read calls: libpng then converts other pixel formats to RGB, and
    // PNG_IMAGE_SIZE counts three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    RgbImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

void writeSnapshotPng(const std::string& path, const Surface& surface) {
    replaceFile(path, encodeSnapshotPng(surface), Durability::InPlaceOnly);
}

std::optional<Surface> paletteIndices(const RgbImage& image) {
    if (image.width != kSurfaceWidth || image.height != kSurfaceHeight) return std::nullopt;
    Surface surface;
    for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
        // Pixel i has the bytes from 3i to 3i + 2, so pixel 2 is at 6, 7 and 8.
        const std::uint8_t* p = &image.rgb[i * 3];
        const auto found = std::find_if(kPalette.begin(), kPalette.end(), [&](const Rgb& c) {
            return c.red == p[0] && c.green == p[1] && c.blue == p[2];
        });
        if (found == kPalette.end()) return std::nullopt;
        // The first match counts: a colour standing twice in the palette would give the lower
        // index.
        surface.pixels[i] = static_cast<std::uint8_t>(found - kPalette.begin());
    }
    return surface;
}

}  // namespace molvekan::testing
