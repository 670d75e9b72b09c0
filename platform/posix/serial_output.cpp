#include "platform/posix/serial_output.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/posix/deadline.h"
#include "platform/posix/serial_line.h"
#include "platform/posix/write_all.h"

namespace molvekan {
namespace {

// Ten bits go down the line for each byte: start, eight data bits, stop.
constexpr long kBitsPerByte = 10;
constexpr auto kDrainStep = std::chrono::milliseconds(10);

[[noreturn]] void fail(const std::string& what) { throw SerialOutputError(what + ": " + std::strerror(errno)); }

// The device, closed at the end; a line that was set up is put back as it was first.
class Device {
public:
    explicit Device(const std::string& path) : fd_(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
        if (fd_ < 0) fail(errno == ENXIO ? "nothing reads from it" : "cannot open it");
    }
    ~Device() {
        line_.reset();
        ::close(fd_);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    bool isLine() const { return ::isatty(fd_) == 1; }

    void setUp(long bitsPerSecond) {
        try {
            line_.emplace(fd_, bitsPerSecond);
        } catch (const SerialLineError& failure) {
            throw SerialOutputError(failure.what());
        }
    }

    // What a line has not taken by the deadline is dropped from its queue.
    void write(std::string_view bytes, const Deadline& deadline) {
        if (writeAllBefore(fd_, bytes, deadline)) return;
        if (errno != ETIMEDOUT) fail("cannot write to it");
        if (isLine()) ::tcflush(fd_, TCOFLUSH);
        errno = ETIMEDOUT;
        fail("it did not take the sentences");
    }

    // A line that has not sent everything by the deadline drops the rest, so that closing it
    // does not wait for it either.
    void drain(const Deadline& deadline) {
        int queued = 0;
        while (::ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0) {
            if (deadline.left() == 0) {
                ::tcflush(fd_, TCOFLUSH);
                errno = ETIMEDOUT;
                fail("the line did not send the sentences");
            }
            std::this_thread::sleep_for(kDrainStep);
        }
    }

private:
    int fd_;
    std::optional<RawSerialLine> line_;
};

}  // namespace

void sendToDevice(const std::string& path, std::string_view bytes, long bitsPerSecond,
                  std::chrono::milliseconds patience) {
    const auto sendingTime =
        std::chrono::milliseconds(static_cast<long long>(bytes.size()) * kBitsPerByte * 1000 / bitsPerSecond);
    const Deadline deadline(static_cast<int>((sendingTime + patience).count()));
    Device device(path);
    const bool line = device.isLine();
    if (line) device.setUp(bitsPerSecond);
    device.write(bytes, deadline);
    if (line) device.drain(deadline);
}

}  // namespace molvekan
