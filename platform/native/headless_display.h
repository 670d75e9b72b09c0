// The display of scripts and tests, and of any run without a terminal to show it on
// (MOLVEKAN_DISPLAY=headless, neither standard stream a terminal, no controlling terminal): it
// shows nothing and has no keyboard, so the keys come from standard input; the picture lives only
// in memory (and in the snapshot files, where they are asked for).
#pragma once

#include "platform/display.h"

namespace molvekan {

class HeadlessDisplay : public Display {
public:
    void present(const Surface&, const CursorOverlay&, const ChangedCells&) override {}
    void clearTextScreen() override {}
    bool enterGraphics() override { return true; }
    void restoreTextScreen() override {}
    void bell() override {}
    bool showsStandardOutput() const override { return false; }
    KeySource* keyboard() override { return nullptr; }
};

}  // namespace molvekan
