/*
 * Compares a canvas with a headless snapshot by rebuilding what the page should show. The
 * snapshot's colours are turned back into palette indices, the cursor is composed onto them, and
 * the result is coloured with the palette the page uses; expectPicture then compares it with the
 * canvas byte by byte. A screenshot takes the same path once sampledBack has reduced it to a
 * canvas of the same layout.
 */
#include "tests/support/canvas_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/picture.h"
#include "tests/support/fake_platform.h"

namespace molvekan::testing {
namespace {

// The snapshot as the page must show it.
std::vector<std::uint8_t> expectedPicture(const RgbImage& snapshot, const CursorOverlay& cursor,
                                          const Palette& palette) {
    // Two palettes are in play: the snapshot is read with the default kPalette, and `palette` only
    // colours the composed result. That lets one snapshot serve for a page shown in other colours.
    // The snapshot must hold three bytes for each surface pixel, as no size is checked here.
    Surface indices;
    for (std::size_t i = 0; i < indices.pixels.size(); ++i) indices.pixels[i] = paletteIndex(&snapshot.rgb[i * 3]);
    Surface picture;
    composePicture(indices, cursor, testFont(), picture);
    std::vector<std::uint8_t> rgba;
    for (const std::uint8_t index : picture.pixels) {
        rgba.insert(rgba.end(), {palette[index].red, palette[index].green, palette[index].blue, 0xFF});
    }
    return rgba;
}

// Cursor rows and columns count from 1 and cells from 0, so column 1 covers x from 0 to kCellWidth
// - 1.
bool inCell(int x, int y, const CursorOverlay& cursor) {
    return cursor.shown && x / kCellWidth == cursor.column - 1 && y / kCellHeight == cursor.row - 1;
}

}  // namespace

std::uint8_t paletteIndex(const std::uint8_t* rgb, const Palette& palette) {
    for (std::uint8_t c = 0; c < palette.size(); ++c) {
        if (palette[c].red == rgb[0] && palette[c].green == rgb[1] && palette[c].blue == rgb[2]) return c;
    }
    ADD_FAILURE() << "a colour outside the palette";
    return 0;
}

// A canvas that is too short is read as far as its whole pixels go; the rest keeps the value a new
// Surface has. The alpha byte is ignored.
Surface surfaceOf(const std::string& canvas) {
    Surface surface;
    for (std::size_t i = 0; i < surface.pixels.size() && (i + 1) * kBytesPerPixel <= canvas.size(); ++i) {
        surface.pixels[i] = paletteIndex(reinterpret_cast<const std::uint8_t*>(&canvas[i * kBytesPerPixel]));
    }
    return surface;
}

RgbImage blackPicture() {
    return RgbImage{kSurfaceWidth, kSurfaceHeight, std::vector<std::uint8_t>(kSurfaceWidth * kSurfaceHeight * 3, 0)};
}

// A missing snapshot fails the test but still returns a picture of full size, which
// expectedPicture can index.
RgbImage snapshotPicture(const ProgramRun& headless, int number) {
    char name[16];
    std::snprintf(name, sizeof name, "s%04d.png", number);
    const auto picture = readPng(headless.snapshotDirectory / name);
    EXPECT_TRUE(picture.has_value()) << name;
    return picture.value_or(blackPicture());
}

void expectPicture(const std::string& canvas, const RgbImage& snapshot, const CursorOverlay& cursor,
                   const Palette& palette) {
    // Fatal, because the loop below indexes the canvas up to this size.
    ASSERT_EQ(canvas.size(), kCanvasBytes);
    const std::vector<std::uint8_t> expected = expectedPicture(snapshot, cursor, palette);
    int outsideCursor = 0;
    int inCursor = 0;
    std::string first;
    for (int y = 0; y < kSurfaceHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            const auto at = static_cast<std::size_t>((y * kSurfaceWidth + x) * kBytesPerPixel);
            if (std::equal(&expected[at], &expected[at] + kBytesPerPixel,
                           reinterpret_cast<const std::uint8_t*>(&canvas[at]))) {
                continue;
            }
            (inCell(x, y, cursor) ? inCursor : outsideCursor)++;
            // Keeps the first differing pixel in reading order, whichever of the two counts it
            // went into.
            if (first.empty()) first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    EXPECT_EQ(outsideCursor, 0) << first;
    EXPECT_EQ(inCursor, 0) << "in the cursor's cell: " << first;
}

// Returns an empty text for a box without four edges or a sample outside the screenshot;
// expectPicture then fails on the size.
std::string sampledBack(const RgbImage& screenshot, const std::vector<double>& box, double ratio) {
    if (box.size() != 4) return {};
    // Chromium paints the canvas on whole CSS pixels when the page has a device scale factor set.
    const double left = std::round(box[0]) * ratio;
    const double top = std::round(box[1]) * ratio;
    const double width = (std::round(box[2]) - std::round(box[0])) * ratio;
    const double height = (std::round(box[3]) - std::round(box[1])) * ratio;
    std::string rgba;
    rgba.reserve(kCanvasBytes);
    for (int y = 0; y < kSurfaceHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            // The added half aims at the middle of a picture pixel. With ratio 2 and a box from
            // 10.4 to 650.4, left is 20 and width 1280, so x = 0 reads device pixel 20 + floor(0.5
            // * 1280 / 640) = 21.
            const int sx = static_cast<int>(left + std::floor((x + 0.5) * width / kSurfaceWidth));
            const int sy = static_cast<int>(top + std::floor((y + 0.5) * height / kSurfaceHeight));
            if (sx < 0 || sy < 0 || sx >= screenshot.width || sy >= screenshot.height) return {};
            const auto at = static_cast<std::size_t>((sy * screenshot.width + sx) * 3);
            rgba.append(reinterpret_cast<const char*>(&screenshot.rgb[at]), 3);
            // The screenshot has three bytes a pixel; the opaque alpha matches the fourth byte
            // expectedPicture writes.
            rgba += '\xFF';
        }
    }
    return rgba;
}

}  // namespace molvekan::testing
