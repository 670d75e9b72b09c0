// What a run hands on from its confirmed pass, as its settings ask: the mark-laying card (a file,
// or "-" for standard output at the end of the run), the GPX marks file, the NMEA 0183 sentences
// (a file, a serial device or UDP), each with the start line when one is asked for. Files are put
// in place whole. Whatever keeps one of them from going out becomes one line for standard error,
// naming the setting as the user gave it (the option or the variable) and the failing call's own
// reason; it never changes the run. A mark beyond a pole gives one line for all of them, as does a
// run that ends before its results.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "course/course_marks.h"
#include "platform/settings.h"

namespace molvekan {

class CourseOutputs {
public:
    // The settings' values have been checked (the setting table).
    explicit CourseOutputs(const Settings& settings);

    // Writes and sends what was asked for; returns the lines for standard error (each ending in a
    // line feed), empty when all went out.
    std::string handOn(const CourseMarks& marks, std::chrono::sys_seconds now);

    // The card of the marks handed on, or the line that stands in its place when a mark is no
    // position; empty before marks have been handed on.
    const std::string& card() const { return card_; }
    // The card was asked for on standard output ("-").
    bool cardToStandardOutput() const { return cardPath_ == "-"; }

    // The line for a run that ends without handing marks on, when anything was asked for.
    std::string endedWithoutMarks() const;

    // How the card was asked for, as a notice about it names it: "--card" or "MOLVEKAN_CARD".
    const std::string& cardGivenAs() const { return cardName_; }

private:
    // Writes and sends the card (card_), the marks file and the sentences; the notices.
    std::string sent(const std::string& gpx, const std::string& sentences) const;
    std::string askedFor() const;

    std::optional<std::string> cardPath_;
    std::optional<std::string> marksPath_;
    std::optional<std::string> nmeaTarget_;
    std::string cardName_;  // each setting as it was given
    std::string marksName_;
    std::string nmeaName_;
    long nmeaRate_ = 4800;
    std::optional<double> variation_;
    std::optional<StartLineSettings> line_;
    std::string card_;
};

}  // namespace molvekan
