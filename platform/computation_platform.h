// A Platform for computing outside a run (laying a course again from a marks file or on the page):
// no display, no keyboard and no tone. Its input ends at once, it never counts as a console, and
// the report text the console writes when a computation fails is kept for the caller to pass on in
// its own words, instead of going anywhere by itself.
#pragma once

#include <string>

#include "platform/platform.h"

namespace molvekan {

class ComputationPlatform : public Platform {
public:
    const Font& font() const override { return font_; }
    void present(const Surface&, const CursorOverlay&, const ChangedCells&) override {}
    Key waitKey() override { return Key::endOfInput(); }
    bool keyWaiting() override { return false; }
    void discardTypeAhead() override {}
    void bell() override {}
    void pause(int) override {}
    bool inputIsKeyboard() const override { return false; }
    bool outputIsScreen() const override { return false; }
    void clearTextScreen() override {}
    bool enterGraphics() override { return false; }
    void restoreTextScreen() override {}
    void writeStandardOutput(std::string_view text) override { report_ += text; }
    void snapshotPoint(const Surface&) override {}

    // What the console reported, as one line: its line breaks at either end taken off.
    std::string reportLine() const {
        const std::size_t first = report_.find_first_not_of("\r\n");
        if (first == std::string::npos) return "";
        return report_.substr(first, report_.find_last_not_of("\r\n") - first + 1);
    }

private:
    Font font_{};
    std::string report_;
};

}  // namespace molvekan
