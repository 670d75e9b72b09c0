// A GPS as the fixes come in from it, opened as its target names it: a serial device (a terminal
// line set up raw at the given rate; a named pipe as it is), a UDP port (bound; each datagram one
// or more sentences, its end the end of a sentence), or gpsd (connected over TCP and asked to
// watch in JSON). Opening takes at most until its deadline; reading never waits: the caller polls
// the descriptor and reads what is there, turned into reports.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "course/gps_report.h"
#include "platform/native/gps_target.h"
#include "platform/posix/deadline.h"

namespace molvekan {

// Why the GPS cannot be opened or has gone, in one line: "cannot open it: No such file or
// directory", "the device went away", "gpsd closed the connection".
struct GpsSourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GpsSource {
public:
    virtual ~GpsSource() = default;

    // The descriptor to poll for input.
    virtual int descriptor() const = 0;
    // The reports that what waits on the descriptor completes; none when nothing waits. Throws
    // GpsSourceError when the GPS has gone.
    virtual std::vector<GpsReport> readReports() = 0;
};

// Throws GpsSourceError.
std::unique_ptr<GpsSource> openGpsSource(const GpsTarget& target, long bitsPerSecond, const Deadline& deadline);

}  // namespace molvekan
