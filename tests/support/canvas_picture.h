// The web page's picture against the program's own: a canvas read back (640x480 RGBA bytes), or a
// screenshot of the page sampled back to 640x480, must equal the headless snapshot of the same keys
// pixel for pixel, with the input cursor laid in where the line editor waits, in the palette the
// page shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/surface.h"
#include "tests/support/png_image.h"
#include "tests/support/program_runner.h"

namespace molvekan::testing {

inline constexpr int kBytesPerPixel = 4;
inline constexpr std::size_t kCanvasBytes = kSurfaceWidth * kSurfaceHeight * kBytesPerPixel;

// The palette colour of an RGB pixel; a failure and 0 for a colour outside the palette.
std::uint8_t paletteIndex(const std::uint8_t* rgb, const Palette& palette = kPalette);

// The canvas as colour indices, for reading its text back.
Surface surfaceOf(const std::string& canvas);

RgbImage blackPicture();

// Snapshot `number` (1 for s0001.png) of a headless run.
RgbImage snapshotPicture(const ProgramRun& headless, int number);

constexpr CursorOverlay cursorAt(int row, int column, std::uint8_t colour) {
    return {true, row, column, false, colour};
}

// The canvas equals the snapshot with the cursor pixel for pixel; the cursor's cell is counted apart.
void expectPicture(const std::string& canvas, const RgbImage& snapshot, const CursorOverlay& cursor,
                   const Palette& palette = kPalette);

// The picture of a screenshot (in device pixels) whose box on the page is `box` (left, top, right,
// bottom in CSS pixels) at `ratio` device pixels per CSS pixel, sampled back to 640x480 RGBA bytes:
// each picture pixel read at the middle of the device pixels it covers, as Chromium paints it
// with a device scale factor set for the page: on the box's whole CSS pixels.
std::string sampledBack(const RgbImage& screenshot, const std::vector<double>& box, double ratio);

}  // namespace molvekan::testing
