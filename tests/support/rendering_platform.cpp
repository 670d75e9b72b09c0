/*
 * Each presented picture goes through one renderer, whose bytes are applied to one terminal model,
 * so both carry their state from frame to frame. The model is then compared cell by cell with a
 * fresh model that a fresh renderer has drawn in full, and the places that differ are kept as text
 * with the frame's number.
 */
#include "tests/support/rendering_platform.h"

namespace molvekan::testing {
namespace {

bool sameCell(const TerminalModel::Cell& a, const TerminalModel::Cell& b) {
    // A blank shows only its background, whatever foreground was set when it was written.
    const bool sameForeground = a.character == U' ' || a.foreground == b.foreground;
    return a.character == b.character && sameForeground && a.background == b.background;
}

bool sameCursor(const TerminalModel& a, const TerminalModel& b) {
    // Two hidden cursors are equal wherever they stand, since their position, shape and colour
    // cannot be seen.
    if (a.cursorVisible != b.cursorVisible) return false;
    return !a.cursorVisible || (a.cursorRow == b.cursorRow && a.cursorColumn == b.cursorColumn &&
                                a.cursorShape == b.cursorShape && a.cursorColour == b.cursorColour);
}

}  // namespace

void RenderingPlatform::present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) {
    FakePlatform::present(surface, cursor, changed);
    renderer.setPicture(surface, cursor, changed);
    std::string out;
    renderer.render(out);
    model.apply(out);
    // Stored before the comparison, so that frames.size() below counts this frame too: the first
    // is reported as frame 1.
    frames.push_back(Frame{out, cursor, changed});
    const std::string different = differencesFromRedraw(model, surface, cursor, depth_);
    if (!different.empty()) differences.push_back("frame " + std::to_string(frames.size()) + ":" + different);
}

std::string differencesFromRedraw(const TerminalModel& shown, const Surface& surface, const CursorOverlay& cursor,
                                  ColourDepth depth) {
    TerminalRenderer redraw{testFont(), depth};
    redraw.resize(shown.size());
    redraw.setPicture(surface, cursor);
    std::string out;
    redraw.render(out);
    TerminalModel fresh(shown.size());
    fresh.apply(out);
    std::string differences;
    for (int row = 1; row <= shown.size().rows; ++row) {
        for (int column = 1; column <= shown.size().columns; ++column) {
            if (!sameCell(shown.at(row, column), fresh.at(row, column))) {
                // The leading space lets entries follow each other and the frame's prefix, as in
                // "frame 3: cell 2,5 cursor".
                differences += " cell " + std::to_string(row) + "," + std::to_string(column);
            }
        }
    }
    if (!sameCursor(shown, fresh)) differences += " cursor";
    return differences;
}

}  // namespace molvekan::testing
