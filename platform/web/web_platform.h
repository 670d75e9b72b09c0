// The Platform of the web page: the picture on the page's canvas with the input cursor laid in,
// each time only the cells that changed (through the palette the page's setting picks), keys from
// the browser's key events, the tone through Web Audio, and pauses that give the browser its turn.
// The results' mark-laying card is shown below the picture and offered for download with the marks
// as GPX, and the run's last picture stays on the canvas after its end. Standard input and output
// are the page itself, so the key prompt is shown as on a console.
#pragma once

#include "platform/platform.h"

namespace molvekan {

// The variation in the page's field; nothing for an empty field or a text that is no variation,
// which the note beside the field then names.
std::optional<double> pageVariation();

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
    // The card below the picture, the card and the marks as GPX offered for download beside it; a
    // mark beyond a pole gets a line saying why instead. The card is worked with the variation in
    // the page's field at this moment; a text there that is no variation is named beside the
    // field, and the card has true bearings only. The pass is offered to be laid again.
    void marksShown(const CourseMarks& marks) override;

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
