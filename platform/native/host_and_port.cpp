/*
 * Splits and checks the host and port text of network targets; nullopt stands for any bad input.
 */
#include "platform/native/host_and_port.h"

namespace molvekan {

bool isPortNumber(std::string_view text) {
    // Five digits at most keep the sum at or below 99999, far from overflow; 65536 then fails the
    // last test.
    if (text.empty() || text.size() > 5 || text.front() == '0') return false;
    long port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        port = port * 10 + (c - '0');
    }
    return port <= 65535;
}

std::optional<std::string> hostNamed(std::string_view text) {
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    if (text.empty()) return std::nullopt;
    return std::string(text);
}

std::optional<HostAndPort> hostAndPort(std::string_view text) {
    // The last colon, because an IPv6 host has its own: "[::1]:10110" gives "[::1]" and "10110".
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto host = hostNamed(text.substr(0, colon));
    const std::string_view port = text.substr(colon + 1);
    if (!host || !isPortNumber(port)) return std::nullopt;
    return HostAndPort{*host, std::string(port)};
}

}  // namespace molvekan
