// A fake platform that sends every picture as the terminal display does: through a terminal
// renderer (in 24-bit colour unless told otherwise), told only the cells the console changed, onto a model terminal.
// After each frame the model is compared with a full redraw of the same picture on a fresh terminal, so that a change
// the console made without naming its cell shows as a difference.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/terminal_renderer.h"
#include "tests/support/fake_platform.h"
#include "tests/support/terminal_model.h"

namespace molvekan::testing {

class RenderingPlatform : public FakePlatform {
public:
    explicit RenderingPlatform(ColourDepth depth = ColourDepth::TrueColour)
        : renderer{testFont(), depth}, depth_(depth) {}

    void present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) override;

    struct Frame {
        std::string bytes;
        CursorOverlay cursor;
        ChangedCells changed;
    };
    TerminalRenderer renderer;
    TerminalModel model;
    std::vector<Frame> frames;
    // One line for each frame after which the model showed other than a full redraw: where.
    std::vector<std::string> differences;

private:
    ColourDepth depth_;
};

// Where `shown` differs from a fresh terminal that a full redraw of the picture was sent to: each
// cell's character and colours, and the cursor. Empty when they agree.
std::string differencesFromRedraw(const TerminalModel& shown, const Surface& surface, const CursorOverlay& cursor,
                                  ColourDepth depth = ColourDepth::TrueColour);

}  // namespace molvekan::testing
