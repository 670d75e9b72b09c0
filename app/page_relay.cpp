// The page's relay: a new course and first leg typed into the page's "Kurs ändern" field, laid from
// the pass whose results the page shows by the calculator's own computation, as the native relay
// lays it from a marks file. The re-lay card goes below the picture in the card's place; the
// downloads become the re-lay card and the new pass's card, marks file and NMEA sentences; and the
// new pass is the one the field lays again next.
#include <chrono>
#include <string>
#include <variant>

#include "app/page_outputs.h"
#include "app/relay_command.h"
#include "calculator/course_relay.h"
#include "course/course_card.h"
#include "course/relay_card.h"
#include "numbers/runtime_errors.h"
#include "platform/web/page_bridge.h"

namespace molvekan {
namespace {

void showRelaid(const RelaidCourse& course) {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::optional<double> variation = pageVariation();
    const std::string card = relayCard(course.laid, course.relaid, course.board, variation, now);
    page::noteRelay("");
    page::showCard(card);
    page::clearDownloads();
    page::offerDownload("Verlegekarte", kRelayCardDownloadName, "text/plain;charset=utf-8", card);
    offerPassDownloads(course.relaid, courseCard(course.relaid, variation, now), now);
    page::offerRelay(recordedPass(course.relaid));
}

void relayOnThePage(const RecordedPass& offered, std::string_view courseText, std::string_view lengthText) {
    // The pass as a marks file records it, so that the board is decided as the native relay decides it.
    const auto entries = passEntries(passRecord(offered));
    const PassEntries* pass = std::get_if<PassEntries>(&entries);
    if (pass == nullptr) return page::noteRelay(std::get<std::string>(entries));
    const auto course = courseText.empty() ? std::nullopt : typedNumber(courseText);
    if (!course) return page::noteRelay("kein Kurs, z. B. 245");
    const auto length = lengthText.empty() ? std::optional<TypedNumber>(pass->legLength) : typedNumber(lengthText);
    if (!length || length->value <= 0) return page::noteRelay("keine L\u00E4nge \u00FCber 0, z. B. 1.2");
    RelaidCourse relaid;
    try {
        relaid = relayCourse(*pass, *course, *length);
    } catch (const RunTimeFault& fault) {
        return page::noteRelay(reportLine(fault.error, fault.where));
    }
    if (!relaid.relaid.placed()) return page::noteRelay(withheldCardLine(relaid.relaid));
    showRelaid(relaid);
}

}  // namespace

// The page has no command line (its reading of one gives the run's settings alone), so no relay
// request reaches it.
int runRelay(const RelayRequest&) { return kUsageErrorStatus; }

}  // namespace molvekan

// Called by the page's script with the pass it was offered (each Single as a double, then its start
// line as five numbers, all 0 for none) and the field's texts; exported by the link options.
extern "C" void molvekan_relay(double latitudeDegrees, double latitudeMinutes, double longitudeDegrees,
                               double longitudeMinutes, double course, double legLength, double boats,
                               double boatLength, double factor, double lineMetres, double bias, const char* newCourse,
                               const char* newLength) {
    const molvekan::RecordedPass pass{{static_cast<float>(latitudeDegrees), static_cast<float>(latitudeMinutes),
                                       static_cast<float>(longitudeDegrees), static_cast<float>(longitudeMinutes)},
                                      static_cast<float>(course),
                                      static_cast<float>(legLength),
                                      molvekan::lineFromNumbers({boats, boatLength, factor, lineMetres, bias})};
    molvekan::relayOnThePage(pass, newCourse, newLength);
}
