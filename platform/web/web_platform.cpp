#include "platform/web/web_platform.h"

#include <chrono>

#include "platform/gpx_document.h"
#include "platform/picture.h"
#include "platform/web/browser_keys.h"
#include "platform/web/page_bridge.h"

namespace molvekan {

// The whole picture goes to the canvas each time: the rows that changed are not needed.
void WebPlatform::present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells&) {
    composePicture(surface, cursor, font_, picture_);
    std::size_t out = 0;
    for (const std::uint8_t index : picture_.pixels) {
        const Rgb& colour = kPalette[index & 0x0F];
        rgba_[out++] = colour.red;
        rgba_[out++] = colour.green;
        rgba_[out++] = colour.blue;
        rgba_[out++] = 0xFF;
    }
    page::showPicture(rgba_.data());
    page::yieldWhenDue();
}

Key WebPlatform::waitKey() { return unpackKey(page::nextKey()); }
bool WebPlatform::keyWaiting() { return page::keyWaiting(); }
void WebPlatform::discardTypeAhead() { page::discardKeys(); }
void WebPlatform::bell() { page::soundTone(); }
void WebPlatform::pause(int milliseconds) { page::sleep(milliseconds); }

// The page has no text screen of its own: the one the program starts from and returns to is the
// blank canvas.
void WebPlatform::clearTextScreen() { page::clearPicture(); }
void WebPlatform::restoreTextScreen() { page::clearPicture(); }

void WebPlatform::writeStandardOutput(std::string_view text) { page::log(text); }

void WebPlatform::marksShown(const MarkWaypoints& marks) {
    if (!marks.usable()) {
        page::noteWithheldDownload("Keine GPX-Datei: " + marks.problem);
        return;
    }
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    page::offerDownload("GPX", kMarksDownloadName, "application/gpx+xml", gpxDocument(marks.waypoints, now));
}

}  // namespace molvekan
