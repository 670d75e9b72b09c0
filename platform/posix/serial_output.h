// Bytes for a device the user names: a serial line to a chartplotter (set up as serial_line.h
// says, at the given rate, and put back as it was once the bytes are out), or any other character
// device or named pipe as it is. Opened without a controlling terminal and without waiting for a
// carrier; the whole exchange, the draining of the line included, takes at most a bounded time,
// after which what did not go out is dropped, so that a device that takes nothing cannot hold the
// run up. ioctl TIOCOUTQ tells how much the line still has to send.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace molvekan {

// Why the bytes did not all go out, in one line.
struct SerialOutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes the bytes to the device and waits until the line has sent them, for at most `patience`
// beyond the time the bytes take at the rate. Throws SerialOutputError.
void sendToDevice(const std::string& path, std::string_view bytes, long bitsPerSecond,
                  std::chrono::milliseconds patience);

}  // namespace molvekan
