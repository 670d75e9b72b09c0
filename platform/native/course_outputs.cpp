/*
 * Turns a pass's marks into card, GPX and NMEA texts and delivers those the settings ask for,
 * reporting failures as text instead of throwing them on. The constructor reads the settings once;
 * handOn then adds any start line, stores the card in card_ and passes the other texts to sent. A
 * card meant for standard output is not written here: it stays in card_ for the caller to fetch
 * after handOn.
 */
#include "platform/native/course_outputs.h"

#include <cstdlib>
#include <vector>

#include "course/course_card.h"
#include "course/gpx_document.h"
#include "course/nmea_sentences.h"
#include "course/variation.h"
#include "platform/native/file_replacement.h"
#include "platform/native/nmea_target.h"
#include "platform/native/start_line_options.h"

namespace molvekan {
namespace {

std::string notice(const std::string& setting, const char* what, const std::optional<std::string>& reason) {
    // No reason gives an empty string, so callers can append the result unconditionally.
    return reason ? "molvekan: " + setting + ": " + what + ": " + *reason + "\n" : "";
}

}  // namespace

CourseOutputs::CourseOutputs(const Settings& settings)
    : cardPath_(settings[Setting::Card]),
      marksPath_(settings[Setting::Marks]),
      nmeaTarget_(settings[Setting::Nmea]),
      cardName_(settings.givenAs(Setting::Card)),
      marksName_(settings.givenAs(Setting::Marks)),
      nmeaName_(settings.givenAs(Setting::Nmea)),
      line_(startLineSettings(settings)) {
    // Without this setting the rate stays 4800. strtol's errors go unexamined, so this relies on
    // the value having been checked beforehand.
    if (const auto& rate = settings[Setting::NmeaBaud]) nmeaRate_ = std::strtol(rate->c_str(), nullptr, 10);
    if (const auto& variation = settings[Setting::Variation]) variation_ = parseVariation(*variation);
}

std::string CourseOutputs::handOn(const CourseMarks& pass, std::chrono::sys_seconds now) {
    const CourseMarks marks = line_ ? withStartLine(pass, *line_) : pass;
    if (!marks.placed()) {
        // Set even when no output was asked for, so that card() has a line to show in place of the
        // card.
        card_ = withheldCardLine(marks) + "\n";
        const std::string asked = askedFor();
        return asked.empty() ? "" : "molvekan: " + asked + ": nothing written: " + beyondPoleText(marks) + "\n";
    }
    card_ = courseCard(marks, variation_, now);
    return sent(marksPath_ ? gpxDocument(marks, now) : "", nmeaTarget_ ? nmeaSentences(marks) : "");
}

// The files of the pass go to the disk together, one wait for each file and one for its folder;
// then the sentences go to a device or over UDP.
std::string CourseOutputs::sent(const std::string& gpx, const std::string& sentences) const {
    const bool cardToFile = cardPath_ && !cardToStandardOutput();
    const bool nmeaToFile = nmeaTarget_ && nmeaTargetIsFile(*nmeaTarget_);
    std::vector<FileContents> files;
    // The entries only view their contents, so card_, gpx and sentences must stay unchanged until
    // replaceFiles returns.
    if (cardToFile) files.push_back({*cardPath_, card_});
    if (marksPath_) files.push_back({*marksPath_, gpx});
    if (nmeaToFile) files.push_back({*nmeaTarget_, sentences});
    const std::vector<std::optional<std::string>> failures = replaceFiles(files);
    // Failures come back in the order of files, so the conditions below must match those above.
    // With the card on "-", marks are entry 0 and an NMEA file entry 1.
    std::size_t next = 0;
    std::string notices;
    if (cardToFile) notices += notice(cardName_, "no card written", failures[next++]);
    if (marksPath_) notices += notice(marksName_, "no file written", failures[next++]);
    if (nmeaTarget_) {
        const auto failure = nmeaToFile ? failures[next] : sendNmea(*nmeaTarget_, sentences, nmeaRate_);
        notices += notice(nmeaName_, "no sentences sent", failure);
    }
    return notices;
}

std::string CourseOutputs::endedWithoutMarks() const {
    const std::string asked = askedFor();
    return asked.empty() ? "" : "molvekan: " + asked + ": nothing written: the run ended before its results\n";
}

std::string CourseOutputs::askedFor() const {
    std::string names;
    const auto add = [&names](const std::optional<std::string>& setting, const std::string& name) {
        if (setting) names += (names.empty() ? "" : ", ") + name;
    };
    add(cardPath_, cardName_);
    add(marksPath_, marksName_);
    add(nmeaTarget_, nmeaName_);
    return names;
}

}  // namespace molvekan
