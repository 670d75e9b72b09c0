// Where the fixes come from, as the user names it: "udp:PORT" (datagrams to that port of
// 127.0.0.1), "udp:HOST:PORT" (datagrams to that port of the address HOST, "0.0.0.0" for any),
// "gpsd", "gpsd:HOST" or "gpsd:HOST:PORT" (gpsd's JSON over TCP, on localhost and port 2947 unless
// given), an IPv6 address in brackets ("gpsd:[::1]:2947"); anything else names a serial device
// ("/dev/ttyUSB0", a pseudo-terminal, a named pipe).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/native/host_and_port.h"

namespace molvekan {

inline constexpr const char* kGpsdPort = "2947";

struct GpsTarget {
    enum class Kind { Serial, Udp, Gpsd };
    Kind kind = Kind::Serial;
    std::string device;  // for a serial device
    HostAndPort at;      // for UDP and gpsd
};

// Nothing for a "udp:" or "gpsd:" target without a good host or port.
std::optional<GpsTarget> gpsTarget(std::string_view text);

// What is wrong with the text as a target, for the setting's check; nothing when it may be one.
std::optional<std::string> gpsTargetProblem(std::string_view text);

}  // namespace molvekan
