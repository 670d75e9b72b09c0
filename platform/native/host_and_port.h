// A host and a port as the user writes them in a target: "HOST:PORT", an IPv6 address in brackets
// ("[::1]:10110"), the port a number of 1 to 65535 without a leading zero.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace molvekan {

struct HostAndPort {
    std::string host;  // without its brackets
    std::string port;
};

bool isPortNumber(std::string_view text);

// A host alone, its brackets taken off: "[::1]" is "::1"; nothing for an empty one.
std::optional<std::string> hostNamed(std::string_view text);

// "HOST:PORT", the port after the last colon; nothing when either is missing or bad.
std::optional<HostAndPort> hostAndPort(std::string_view text);

}  // namespace molvekan
