#include "platform/web/web_platform.h"

#include <algorithm>

#include "platform/picture.h"
#include "platform/web/browser_keys.h"
#include "platform/web/page_bridge.h"

namespace molvekan {
namespace {

bool blank(const Surface& surface) {
    return std::all_of(surface.pixels.begin(), surface.pixels.end(), [](std::uint8_t pixel) { return pixel == 0; });
}

}  // namespace

WebPlatform::WebPlatform(Font font) : font_(font) { page::usePalettes(kPalette, kDaylightPalette); }

// Once the results are shown, the run's end clears nothing on the page: its last picture stays.
void WebPlatform::present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) {
    if (resultsShown_ && blank(surface)) return;
    if (resultsShown_) lastPicture_ = surface;
    show(surface, cursor, changed);
}

// Only the cells that changed go to the canvas, and the cells the input cursor leaves and enters:
// a typed key sends a cell or two.
void WebPlatform::show(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) {
    ChangedCells cells = canvasKnown_ ? changed : ChangedCells::all();
    for (const CursorOverlay& at : {shownCursor_, cursor}) {
        if (at.shown) cells.add(at.row, at.column, at.column);
    }
    const std::vector<CellBlock> blocks = changedBlocks(cells);
    composeBlocks(surface, cursor, font_, blocks, picture_);
    for (const CellBlock& block : blocks)
        page::showPixels(picture_.pixels.data(), block.x(), block.y(), block.width(), block.height());
    if (cursor.shown != shownCursor_.shown || cursor.row != shownCursor_.row || cursor.column != shownCursor_.column)
        page::noteInputCursor(cursor.shown, cursor.row, cursor.column);
    shownCursor_ = cursor;
    canvasKnown_ = true;
    page::yieldWhenDue();
}

Key WebPlatform::waitKey() { return unpackKey(page::nextKey()); }
bool WebPlatform::keyWaiting() { return page::keyWaiting(); }
void WebPlatform::discardTypeAhead() { page::discardKeys(); }
void WebPlatform::bell() { page::soundTone(); }
void WebPlatform::pause(int milliseconds) { page::sleep(milliseconds); }

// The page has no text screen of its own: the one the program starts from and returns to is the
// blank canvas.
void WebPlatform::clearTextScreen() { blankCanvas(); }
// After the results the last picture stays, without the input cursor that no longer waits: the
// canvas holds that picture already, only the cursor's cell changes.
void WebPlatform::restoreTextScreen() {
    if (resultsShown_) {
        show(lastPicture_, CursorOverlay{}, ChangedCells{});
    } else {
        blankCanvas();
    }
}

void WebPlatform::blankCanvas() {
    page::clearPicture();
    canvasKnown_ = false;
}

void WebPlatform::writeStandardOutput(std::string_view text) { page::log(text); }

}  // namespace molvekan
