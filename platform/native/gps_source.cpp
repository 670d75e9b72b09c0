/*
 * Opens a serial device, a UDP port or a gpsd connection and turns its bytes into reports.
 * openGpsSource picks the class; the two network sources get their descriptor from socketFor,
 * which keeps to the deadline. Each readReports drains its non-blocking descriptor until nothing
 * waits, and partial input stays in the object for the next call. Sentences pass through
 * NmeaFraming and reportsOf, gpsd's lines through GpsdSource::take.
 */
#include "platform/native/gps_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "course/gpsd_report.h"
#include "course/nmea_fix_sentence.h"
#include "course/nmea_framing.h"
#include "platform/native/address_lookup.h"
#include "platform/posix/serial_line.h"

namespace molvekan {
namespace {

// gpsd's reports of a satellite view run to a few KiB; a line beyond this is no report of it.
constexpr std::size_t kLongestGpsdLine = 1 << 16;
constexpr std::string_view kWatch = "?WATCH={\"enable\":true,\"json\":true}\n";

// Reads errno, so it must be called before anything else can change it.
[[noreturn]] void fail(const std::string& what) { throw GpsSourceError(what + ": " + std::strerror(errno)); }

// A descriptor closed at the end.
class OwnedDescriptor {
public:
    explicit OwnedDescriptor(int fd) : fd_(fd) {}
    ~OwnedDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    // The source gives up its descriptor and holds -1, which its destructor skips; without that,
    // the socket returned by socketFor could be closed twice.
    OwnedDescriptor(OwnedDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

    int get() const { return fd_; }

private:
    int fd_;
};

// Keeps the order of the pieces. One that is too long or unreadable still becomes a report,
// without a fix, so that it can be counted.
std::vector<GpsReport> reportsOf(const std::vector<FramedPiece>& pieces) {
    std::vector<GpsReport> reports;
    for (const FramedPiece& piece : pieces) {
        switch (piece.kind) {
            case FramedPiece::Kind::Sentence: reports.push_back(readNmeaSentence(piece.text)); break;
            case FramedPiece::Kind::TooLong: reports.push_back(noFix(ReportKind::TooLong)); break;
            case FramedPiece::Kind::Unreadable: reports.push_back(noFix(ReportKind::Unreadable)); break;
        }
    }
    return reports;
}

void append(std::vector<GpsReport>& to, std::vector<GpsReport> more) { to.insert(to.end(), more.begin(), more.end()); }

std::chrono::milliseconds patienceOf(const Deadline& deadline) { return std::chrono::milliseconds(deadline.left()); }

// One receive that does not wait: a datagram, or a piece of a stream (empty at its end); nothing
// when nothing waits.
template <std::size_t N>
std::optional<std::string_view> receive(int fd, std::array<char, N>& buffer, const char* failure) {
    for (;;) {
        const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
        // The view points into the caller's buffer and holds only until the next receive. A result
        // of 0 gives an empty view, not nullopt, so an end of stream differs from nothing waiting.
        if (got >= 0) return std::string_view(buffer.data(), static_cast<std::size_t>(got));
        if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
        if (errno != EINTR) fail(failure);
    }
}

// A serial line or a named pipe: a byte stream of sentences. Its end, or an error reading it (a
// pseudo-terminal whose other side closed, a USB receiver pulled out), is the device gone.
class SerialSource : public GpsSource {
public:
    // O_NONBLOCK lets a named pipe open before it has a writer and makes reads return at once;
    // O_NOCTTY keeps a terminal from becoming the program's controlling one.
    SerialSource(const std::string& path, long bitsPerSecond)
        : fd_(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
        if (fd_.get() < 0) fail("cannot open it");
        // A named pipe is no terminal and has no line to set up, so line_ stays empty.
        if (::isatty(fd_.get()) != 1) return;
        try {
            line_.emplace(fd_.get(), bitsPerSecond);
        } catch (const SerialLineError& failure) {
            // fd_ is already built at this point, so the throw closes the descriptor.
            throw GpsSourceError(failure.what());
        }
    }
    // line_ was built on the descriptor of fd_ and must go while that is still open.
    ~SerialSource() override { line_.reset(); }

    int descriptor() const override { return fd_.get(); }

    std::vector<GpsReport> readReports() override {
        std::vector<GpsReport> reports;
        std::array<char, 4096> buffer;
        for (;;) {
            const ssize_t got = ::read(fd_.get(), buffer.data(), buffer.size());
            if (got > 0) {
                // framing_ lives as long as the source, so a sentence split over two reads is not
                // lost between them.
                append(reports, reportsOf(framing_.take({buffer.data(), static_cast<std::size_t>(got)})));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return reports;
            // An end of input sets no errno, so it is thrown without a system reason; a failed
            // read goes through fail, which adds one.
            if (got == 0) throw GpsSourceError("the device went away");
            fail("the device went away");
        }
    }

private:
    OwnedDescriptor fd_;
    std::optional<RawSerialLine> line_;
    NmeaFraming framing_;
};

// A socket of the first address that takes it: bound for datagrams, connected for gpsd.
OwnedDescriptor socketFor(const HostAndPort& at, int type, const Deadline& deadline) {
    // The lambda lets addresses be const while a failed lookup is turned into a GpsSourceError.
    const Addresses addresses = [&] {
        try {
            return lookUpAddresses(at.host, at.port, type, type == SOCK_DGRAM ? AI_PASSIVE : 0, patienceOf(deadline));
        } catch (const AddressLookupError& failure) {
            throw GpsSourceError(failure.what());
        }
    }();
    const std::string where = at.host + " port " + at.port;
    // Holds the error of the latest address that failed; the message at the end gives that one.
    int error = 0;
    for (const addrinfo* address = addresses.get(); address != nullptr; address = address->ai_next) {
        // Owned within the loop: a socket that is not returned is closed before the next address
        // is tried.
        OwnedDescriptor fd(
            ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address->ai_protocol));
        if (fd.get() < 0) {
            error = errno;
            continue;
        }
        if (type == SOCK_DGRAM) {
            if (::bind(fd.get(), address->ai_addr, address->ai_addrlen) == 0) return fd;
            error = errno;
            continue;
        }
        if (::connect(fd.get(), address->ai_addr, address->ai_addrlen) == 0) return fd;
        // On a non-blocking socket EINPROGRESS means that the connection is still being made, not
        // that it failed.
        if (errno != EINPROGRESS) {
            error = errno;
            continue;
        }
        pollfd p{fd.get(), POLLOUT, 0};
        int ready = 0;
        do {
            // The time left is taken anew after each interruption. All addresses share the one
            // deadline, so a slow first address leaves less for the second.
            ready = ::poll(&p, 1, deadline.left());
        } while (ready < 0 && errno == EINTR);
        socklen_t length = sizeof error;
        // Being writable says only that the attempt is over; SO_ERROR tells how it went, with 0
        // for connected. The call writes that result into error, ready for the message.
        if (ready > 0 && ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) return fd;
        // A poll that times out sets no errno, so the reason is supplied here.
        if (ready == 0) error = ETIMEDOUT;
    }
    // fail reads errno, which closing the sockets may have changed since.
    errno = error;
    fail(type == SOCK_DGRAM ? "cannot listen on " + where : "cannot reach gpsd at " + where);
}

// Datagrams of sentences: each one's end ends the sentence it holds.
class UdpSource : public GpsSource {
public:
    UdpSource(const HostAndPort& at, const Deadline& deadline) : fd_(socketFor(at, SOCK_DGRAM, deadline)) {}

    int descriptor() const override { return fd_.get(); }

    std::vector<GpsReport> readReports() override {
        std::vector<GpsReport> reports;
        // UDP's length field has 16 bits, so no datagram is larger than this buffer and none is
        // cut short.
        std::array<char, 65536> buffer;
        // An empty datagram is still a value, so the loop goes on to the next one; only nullopt
        // ends it.
        while (const auto datagram = receive(fd_.get(), buffer, "cannot read the datagrams")) {
            append(reports, reportsOf(framing_.take(*datagram)));
            append(reports, reportsOf(framing_.endOfRecord()));
        }
        return reports;
    }

private:
    OwnedDescriptor fd_;
    NmeaFraming framing_;
};

// gpsd's JSON, one report a line, after the request to watch.
class GpsdSource : public GpsSource {
public:
    GpsdSource(const HostAndPort& at, const Deadline& deadline) : fd_(socketFor(at, SOCK_STREAM, deadline)) {
        ssize_t sent = 0;
        do {
            // MSG_NOSIGNAL turns a connection already closed by gpsd into an error here instead of
            // a SIGPIPE that would end the program.
            sent = ::send(fd_.get(), kWatch.data(), kWatch.size(), MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        if (sent != static_cast<ssize_t>(kWatch.size())) fail("cannot ask gpsd for its reports");
    }

    int descriptor() const override { return fd_.get(); }

    std::vector<GpsReport> readReports() override {
        std::vector<GpsReport> reports;
        std::array<char, 16384> buffer;
        while (const auto piece = receive(fd_.get(), buffer, "the connection to gpsd broke off")) {
            // On a stream an empty piece is the other side's orderly close, unlike an empty
            // datagram.
            if (piece->empty()) throw GpsSourceError("gpsd closed the connection");
            for (const char c : *piece) take(c, reports);
        }
        return reports;
    }

private:
    // Collects one line over as many pieces as it takes and reports it at its line feed.
    void take(char c, std::vector<GpsReport>& reports) {
        if (c != '\n') {
            if (line_.size() < kLongestGpsdLine) line_ += c;
            // Once set, the flag stays until the line feed, so an overlong line gives one TooLong
            // report and its tail is not read as a line of its own. The longest line accepted has
            // 65535 characters; the 65536th sets the flag.
            tooLong_ = tooLong_ || line_.size() >= kLongestGpsdLine;
            return;
        }
        if (tooLong_) {
            // A line of only blanks or a carriage return gives no report.
            reports.push_back(noFix(ReportKind::TooLong));
        } else if (line_.find_first_not_of(" \t\r") != std::string::npos) {
            reports.push_back(readGpsdReport(line_));
        }
        line_.clear();
        tooLong_ = false;
    }

    OwnedDescriptor fd_;
    std::string line_;
    bool tooLong_ = false;
};

}  // namespace

std::unique_ptr<GpsSource> openGpsSource(const GpsTarget& target, long bitsPerSecond, const Deadline& deadline) {
    switch (target.kind) {
        case GpsTarget::Kind::Udp: return std::make_unique<UdpSource>(target.at, deadline);
        case GpsTarget::Kind::Gpsd: return std::make_unique<GpsdSource>(target.at, deadline);
        // Leaves the switch for the return below it. The deadline is not needed there, as the
        // device is opened without blocking.
        case GpsTarget::Kind::Serial: break;
    }
    return std::make_unique<SerialSource>(target.device, bitsPerSecond);
}

}  // namespace molvekan
