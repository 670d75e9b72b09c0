#include "platform/native/course_outputs.h"

#include <cstdlib>

#include "course/course_card.h"
#include "course/gpx_document.h"
#include "course/nmea_sentences.h"
#include "course/variation.h"
#include "platform/native/file_replacement.h"
#include "platform/native/nmea_target.h"
#include "platform/native/start_line_options.h"

namespace molvekan {
namespace {

std::optional<std::string> written(const std::string& path, const std::string& contents) {
    try {
        replaceFile(path, contents);
    } catch (const FileReplacementError& failure) {
        return std::string(failure.what());
    }
    return std::nullopt;
}

std::string notice(const char* variable, const char* what, const std::optional<std::string>& reason) {
    return reason ? "molvekan: " + std::string(variable) + ": " + what + ": " + *reason + "\n" : "";
}

}  // namespace

CourseOutputs::CourseOutputs(const Settings& settings)
    : cardPath_(settings[Setting::Card]),
      marksPath_(settings[Setting::Marks]),
      nmeaTarget_(settings[Setting::Nmea]),
      line_(startLineSettings(settings)) {
    if (const auto& rate = settings[Setting::NmeaBaud]) nmeaRate_ = std::strtol(rate->c_str(), nullptr, 10);
    if (const auto& variation = settings[Setting::Variation]) variation_ = parseVariation(*variation);
}

std::string CourseOutputs::handOn(const CourseMarks& pass, std::chrono::sys_seconds now) {
    const CourseMarks marks = line_ ? withStartLine(pass, *line_) : pass;
    if (!marks.placed()) {
        card_ = withheldCardLine(marks) + "\n";
        const std::string asked = askedFor();
        return asked.empty() ? "" : "molvekan: " + asked + ": nothing written: " + beyondPoleText(marks) + "\n";
    }
    card_ = courseCard(marks, variation_, now);
    std::string notices;
    if (cardPath_ && !cardToStandardOutput()) {
        notices += notice("MOLVEKAN_CARD", "no card written", written(*cardPath_, card_));
    }
    if (marksPath_)
        notices += notice("MOLVEKAN_MARKS", "no file written", written(*marksPath_, gpxDocument(marks, now)));
    if (nmeaTarget_) {
        notices +=
            notice("MOLVEKAN_NMEA", "no sentences sent", sendNmea(*nmeaTarget_, nmeaSentences(marks), nmeaRate_));
    }
    return notices;
}

std::string CourseOutputs::endedWithoutMarks() const {
    const std::string asked = askedFor();
    return asked.empty() ? "" : "molvekan: " + asked + ": nothing written: the run ended before its results\n";
}

std::string CourseOutputs::askedFor() const {
    std::string names;
    const auto add = [&names](const std::optional<std::string>& setting, const char* name) {
        if (setting) names += (names.empty() ? "" : ", ") + std::string(name);
    };
    add(cardPath_, "MOLVEKAN_CARD");
    add(marksPath_, "MOLVEKAN_MARKS");
    add(nmeaTarget_, "MOLVEKAN_NMEA");
    return names;
}

}  // namespace molvekan
