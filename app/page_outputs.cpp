/*
 * Hands a confirmed pass to the page. The start line and the GPS note go into the marks first;
 * then a pass that is not placed gets only a note, while a placed one becomes a card, three
 * downloads and a relay offer. Reading the variation or start line fields also sets the note
 * beside them.
 */
#include "app/page_outputs.h"

#include <chrono>
#include <string>

#include "calculator/course_relay.h"
#include "course/course_card.h"
#include "course/gpx_document.h"
#include "course/nmea_sentences.h"
#include "course/recorded_pass.h"
#include "course/start_line_fields.h"
#include "course/variation.h"
#include "platform/web/page_bridge.h"

namespace molvekan {

std::optional<double> pageVariation() {
    const std::string text = page::variationField();
    const std::optional<double> east = text.empty() ? std::nullopt : parseVariation(text);
    // An empty field counts as no variation rather than a mistake, so it gets the same empty note
    // as a readable text.
    page::noteVariation(text.empty() || east ? "" : "keine Missweisung, z. B. 3.5W, 12E oder -3.5");
    return east;
}

std::optional<StartLineSettings> pageStartLine() {
    const std::array<std::string, 4> texts = page::startLineFields();
    const FieldsLine fields = startLineFromFields({texts[0], texts[1], texts[2], texts[3]});
    page::noteStartLine(fields.note);
    return fields.line;
}

void offerPassDownloads(const CourseMarks& marks, std::string_view card, std::chrono::sys_seconds now) {
    page::offerDownload("Karte", kCardDownloadName, "text/plain;charset=utf-8", card);
    page::offerDownload("GPX", kMarksDownloadName, "application/gpx+xml", gpxDocument(marks, now));
    page::offerDownload("NMEA", kNmeaDownloadName, "text/plain;charset=us-ascii", nmeaSentences(marks));
}

namespace {

// The page typed the confirmed start from the geolocation: its entries read as the form reads them
// are the start's.
bool typedFromGps(const CourseMarks& marks, const page::GpsStartTyped& typed) {
    const RecordedPass pass = recordedPass(marks);
    for (std::size_t i = 0; i < typed.entries.size(); ++i) {
        const auto entry = typedNumber(typed.entries[i]);
        // The comparison is exact: one entry changed before confirming, say minutes 12.4 made
        // 12.5, and the start no longer counts as the GPS's.
        if (!entry || entry->value != pass.start[i]) return false;
    }
    return true;
}

}  // namespace

void PageOutputs::passConfirmed(const CourseMarks& pass) {
    platform_.keepLastPicture();
    const std::optional<StartLineSettings> line = pageStartLine();
    // Added before the placed() test, so the test, card, downloads and relay offer all work from
    // the same marks.
    CourseMarks marks = line ? withStartLine(pass, *line) : pass;
    const auto gps = page::gpsStartTyped();
    if (gps && typedFromGps(marks, *gps)) marks.startFrom = gps->note;
    if (!marks.placed()) {
        page::noteWithheldDownload(withheldCardLine(marks) + ", keine GPX-Datei");
        return;
    }
    // Taken once, so the card and the GPX file are given the same whole second.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string card = courseCard(marks, pageVariation(), now);
    page::showCard(card);
    offerPassDownloads(marks, card, now);
    page::offerRelay(recordedPass(marks));
}

}  // namespace molvekan
