// The 640x480 picture of colour indices that the console draws into and every display shows.
// Pixels hold colour numbers 0..15; a palette (palette.h) turns them into light.
#pragma once

#include <array>
#include <cstdint>

#include "platform/palette.h"

namespace molvekan {

inline constexpr int kSurfaceWidth = 640;
inline constexpr int kSurfaceHeight = 480;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
inline constexpr int kTextRows = 30;
inline constexpr int kTextColumns = 80;

struct Surface {
    std::array<std::uint8_t, kSurfaceWidth * kSurfaceHeight> pixels{};

    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * kSurfaceWidth + x)]; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kSurfaceWidth + x)]; }
};

// Where the line editor's cursor is drawn while it waits for a key. The console keeps the
// cursor out of the surface and describes it here; each display draws it its own way.
struct CursorOverlay {
    bool shown = false;
    int row = 1;     // 1..30
    int column = 1;  // 1..80
    bool insertMode = false;
    std::uint8_t colour = 15;
};

}  // namespace molvekan
