/*
 * Reads the user's text for a GPS into a GpsTarget by its prefix: udp, gpsd or, failing both, a
 * serial device. gpsTargetProblem runs the same parser, so that its message and the result agree
 * on the network forms.
 */
#include "platform/native/gps_target.h"

#include <sys/stat.h>

namespace molvekan {
namespace {

constexpr std::string_view kUdp = "udp:";
constexpr std::string_view kGpsd = "gpsd";
constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kLocalhost = "localhost";

std::optional<HostAndPort> udpAddress(std::string_view rest) {
    // A port alone listens on the loopback address, so only programs on this machine can send to
    // it.
    if (isPortNumber(rest)) return HostAndPort{kLoopback, std::string(rest)};
    return hostAndPort(rest);
}

// "", ":HOST", ":HOST:PORT", ":[V6]" or ":[V6]:PORT" after "gpsd".
std::optional<HostAndPort> gpsdAddress(std::string_view rest) {
    if (rest.empty()) return HostAndPort{kLocalhost, kGpsdPort};
    if (rest.front() != ':') return std::nullopt;
    rest.remove_prefix(1);
    const auto close = rest.find(']');
    const bool bracketed = !rest.empty() && rest.front() == '[' && close != std::string_view::npos;
    // For "[::1]:2947" the bracket closes at 4, so hostEnd is 5, the colon before the port.
    // Without brackets it is the first colon, or npos when there is none.
    const std::size_t hostEnd = bracketed ? close + 1 : rest.find(':');
    if (hostEnd >= rest.size()) {
        const auto host = hostNamed(rest);
        // A lone bracket, as in "[::1", is refused rather than taken as part of a name.
        if (!host || (!bracketed && rest.find_first_of("[]") != std::string_view::npos)) return std::nullopt;
        return HostAndPort{*host, kGpsdPort};
    }
    // Refuses an empty host, and anything but a colon after the closing bracket, as in "[::1]x".
    if (hostEnd == 0 || rest[hostEnd] != ':') return std::nullopt;
    return hostAndPort(rest);
}

}  // namespace

std::optional<GpsTarget> gpsTarget(std::string_view text) {
    if (text.starts_with(kUdp)) {
        const auto at = udpAddress(text.substr(kUdp.size()));
        if (!at) return std::nullopt;
        return GpsTarget{GpsTarget::Kind::Udp, "", *at};
    }
    // The colon is part of the test, so "gpsdx" names a device.
    if (text == kGpsd || text.starts_with(std::string(kGpsd) + ":")) {
        const auto at = gpsdAddress(text.substr(kGpsd.size()));
        if (!at) return std::nullopt;
        return GpsTarget{GpsTarget::Kind::Gpsd, "", *at};
    }
    if (text.empty()) return std::nullopt;
    return GpsTarget{GpsTarget::Kind::Serial, std::string(text), {}};
}

std::optional<std::string> gpsTargetProblem(std::string_view text) {
    if (text.starts_with(kUdp) && !gpsTarget(text)) {
        return std::string("must be udp:PORT or udp:HOST:PORT with a port of 1 to 65535");
    }
    if (text.starts_with(std::string(kGpsd) + ":") && !gpsTarget(text)) {
        return std::string("must be gpsd, gpsd:HOST or gpsd:HOST:PORT with a port of 1 to 65535");
    }
    struct stat st {};
    // A path that does not exist is no problem here; opening it will tell.
    if (::stat(std::string(text).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return std::string("names a folder");
    return std::nullopt;
}

}  // namespace molvekan
