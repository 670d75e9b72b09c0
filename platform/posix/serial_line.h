// A serial line set up for NMEA 0183 and its like, in either direction: raw, 8 data bits, no
// parity, one stop bit, no flow control, the receiver on, at one of the rates below; put back as it
// was when the object goes. The chartplotter's line the sentences go out on and the GPS's line the
// fixes come in on are set up alike.
#pragma once

#include <termios.h>

#include <stdexcept>

namespace molvekan {

// Why the line could not be set up, in one line.
struct SerialLineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The rates a serial line can be set to (4800 is NMEA 0183's own).
bool serialRateSupported(long bitsPerSecond);

class RawSerialLine {
public:
    // fd is a terminal device. Throws SerialLineError.
    RawSerialLine(int fd, long bitsPerSecond);
    ~RawSerialLine();
    RawSerialLine(const RawSerialLine&) = delete;
    RawSerialLine& operator=(const RawSerialLine&) = delete;

private:
    int fd_;
    termios saved_{};
};

}  // namespace molvekan
