// Datagrams to a host and port the user names, as NMEA 0183 goes over a boat's network: the name
// looked up through the system's resolver (for at most a bounded time, so that a resolver without
// an answer cannot hold the run up), then each datagram sent without waiting, to the first
// address that takes it; broadcast addresses are allowed.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace molvekan {

// Why the datagrams did not go, in one line.
struct UdpSendError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// port is a number of 1 to 65535. Throws UdpSendError.
void sendDatagrams(const std::string& host, const std::string& port, const std::vector<std::string_view>& datagrams,
                   std::chrono::milliseconds lookupPatience);

}  // namespace molvekan
