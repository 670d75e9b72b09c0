// The Platform of the web page: the picture on the page's canvas with the input cursor laid in,
// each time only the cells that changed (through the palette the page's setting picks), keys from
// the browser's key events, the tone through Web Audio, and pauses that give the browser its turn.
// Once the results are shown, the run's last picture stays on the canvas after its end. Standard
// input and output are the page itself, so the key prompt is shown as on a console.
#pragma once

#include "platform/platform.h"

namespace molvekan {

class WebPlatform : public Platform {
public:
    explicit WebPlatform(Font font);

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

    // From now on the run's last picture stays on the canvas when the run clears it.
    void keepLastPicture() { resultsShown_ = true; }

private:
    // `changed`: the cells that differ from the picture shown before.
    void show(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed);
    void blankCanvas();

    Font font_;
    bool resultsShown_ = false;  // from now on the last picture stays when the run clears it
    Surface lastPicture_{};
    Surface picture_{};  // what the canvas shows, the cursor laid in
    CursorOverlay shownCursor_{};
    bool canvasKnown_ = false;  // false: the next picture goes to the canvas whole
};

}  // namespace molvekan
