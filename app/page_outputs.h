// The course outputs of the page: the confirmed pass's mark-laying card below the picture, the card
// and the marks as GPX and as NMEA sentences offered for download beside it, and the pass offered
// to be laid again; a mark beyond a pole gets a line saying why instead. The card is worked with
// the variation in the page's field at that moment, and the start line its fields ask for; a text
// there that is no variation, or fields that give no line, are named beside them, and the card
// then has true bearings only, or no line. A start the page typed from the browser's geolocation
// is noted on the card. From the results on, the run's last picture stays.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "course/course_port.h"
#include "platform/web/web_platform.h"

namespace molvekan {

// The variation in the page's field; nothing for an empty field or a text that is no variation,
// which the note beside the field then names.
std::optional<double> pageVariation();

// The start line the page's fields ask for; nothing when they ask for none or give none, which the
// note beside them then says.
std::optional<StartLineSettings> pageStartLine();

// Offers a placed pass's card (its text made already) and its marks as GPX and NMEA for download.
void offerPassDownloads(const CourseMarks& marks, std::string_view card, std::chrono::sys_seconds now);

class PageOutputs : public CoursePort {
public:
    explicit PageOutputs(WebPlatform& platform) : platform_(platform) {}

    void passConfirmed(const CourseMarks& marks) override;

private:
    WebPlatform& platform_;
};

}  // namespace molvekan
