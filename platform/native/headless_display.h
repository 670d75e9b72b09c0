// The display of tests: the picture lives only in memory and there is no keyboard.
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
