// The Platform of the web page: the picture on the page's canvas through the exact palette with
// the input cursor laid in, keys from the browser's key events, the tone through Web Audio, and
// pauses that give the browser its turn, and the marks of the results offered as a GPX download.
// Standard input and output are the page itself, so the key prompt is shown as on a console.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace molvekan {

class WebPlatform : public Platform {
public:
    explicit WebPlatform(Font font) : font_(font) {}

    const Font& font() const override { return font_; }
    void present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) override;
    Key waitKey() override;
    bool keyWaiting() override;
    void discardTypeAhead() override;
    void bell() override;
    void pause(int milliseconds) override;
    bool inputIsKeyboard() const override { return true; }
    bool outputIsScreen() const override { return true; }
    void clearTextScreen() override;
    bool enterGraphics() override { return true; }
    void restoreTextScreen() override;
    void writeStandardOutput(std::string_view text) override;
    void snapshotPoint(const Surface&) override {}
    // The marks as a GPX document, offered for download beside the picture; marks that are no
    // position get a line saying why instead.
    void marksShown(const MarkWaypoints& marks) override;

private:
    Font font_;
    Surface picture_{};
    std::array<std::uint8_t, kSurfaceWidth * kSurfaceHeight * 4> rgba_{};
};

}  // namespace molvekan
