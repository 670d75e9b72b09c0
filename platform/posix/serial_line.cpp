/*
 * Puts a serial line into raw mode for as long as a RawSerialLine lives. The constructor saves the
 * current settings and applies a changed copy, and the destructor writes the saved ones back. The
 * descriptor is not closed here and must stay open until the object has gone.
 */
#include "platform/posix/serial_line.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace molvekan {
namespace {

struct Rate {
    long bitsPerSecond;
    speed_t speed;
};

constexpr std::array<Rate, 9> kRates{{{1200, B1200},
                                      {2400, B2400},
                                      {4800, B4800},
                                      {9600, B9600},
                                      {19200, B19200},
                                      {38400, B38400},
                                      {57600, B57600},
                                      {115200, B115200},
                                      {230400, B230400}}};

speed_t speedOf(long bitsPerSecond) {
    for (const Rate& rate : kRates) {
        if (rate.bitsPerSecond == bitsPerSecond) return rate.speed;
    }
    // A rate outside the table falls back to 4800, so callers can ask serialRateSupported first.
    return B4800;
}

// Reads errno, so it must directly follow the call that failed.
[[noreturn]] void fail(const std::string& what) { throw SerialLineError(what + ": " + std::strerror(errno)); }

}  // namespace

bool serialRateSupported(long bitsPerSecond) {
    for (const Rate& rate : kRates) {
        if (rate.bitsPerSecond == bitsPerSecond) return true;
    }
    return false;
}

RawSerialLine::RawSerialLine(int fd, long bitsPerSecond) : fd_(fd) {
    if (::tcgetattr(fd_, &saved_) != 0) fail("cannot read its line settings");
    termios settings = saved_;
    ::cfmakeraw(&settings);
    // CSIZE is a field of several bits and has to be cleared before CS8 is set. CLOCAL ignores the
    // modem's carrier line.
    settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    ::cfsetispeed(&settings, speedOf(bitsPerSecond));
    ::cfsetospeed(&settings, speedOf(bitsPerSecond));
    if (::tcsetattr(fd_, TCSANOW, &settings) != 0) fail("cannot set its line up");
}

// TCSANOW does not wait for queued output, so the line should be drained before this runs.
RawSerialLine::~RawSerialLine() { ::tcsetattr(fd_, TCSANOW, &saved_); }

}  // namespace molvekan
