// The console's surface with the cells drawn on since it was last presented. The pixels can only
// be changed through here, and every way to change them marks the cells it reaches, so that the
// cells handed to the display with a picture hold every cell that may differ from the last one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/changed_cells.h"
#include "platform/surface.h"

namespace molvekan {

class DrawnSurface {
public:
    static constexpr std::size_t kRowBytes = static_cast<std::size_t>(kSurfaceWidth) * kCellHeight;

    const Surface& pixels() const { return surface_; }

    // The pixels of whole text rows first to last (1..30), row after row, to be changed.
    std::uint8_t* rows(int first, int last) {
        changed_.addRows(first, last);
        return surface_.pixels.data() + static_cast<std::size_t>(first - 1) * kRowBytes;
    }
    // The top-left pixel of one cell, to change that cell's 8x16 pixels.
    std::uint8_t* cell(int row, int column) {
        changed_.add(row, column, column);
        return &surface_.at((column - 1) * kCellWidth, (row - 1) * kCellHeight);
    }
    void setPixel(int x, int y, std::uint8_t colour) {
        const int column = x / kCellWidth + 1;
        changed_.add(y / kCellHeight + 1, column, column);
        surface_.at(x, y) = colour;
    }
    void clear() {
        surface_.pixels.fill(0);
        changed_ = ChangedCells::all();
    }

    // The cells changed since the last call (all of them before the first); counting starts afresh.
    ChangedCells takeChanged() { return std::exchange(changed_, ChangedCells{}); }

private:
    Surface surface_{};
    ChangedCells changed_ = ChangedCells::all();
};

}  // namespace molvekan
