// A host and port the user names looked up through the system's resolver, for at most a bounded
// time, so that a resolver without an answer cannot hold the run up: the addresses to send
// datagrams to, to bind a socket to, or to connect to.
#pragma once

#include <netdb.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace molvekan {

// Why there is no address, in one line: "no address for boat.local within 2 s".
struct AddressLookupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AddressesFree {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};
using Addresses = std::unique_ptr<addrinfo, AddressesFree>;

// port is a number of 1 to 65535; socketType SOCK_DGRAM or SOCK_STREAM; flags those of getaddrinfo
// (AI_PASSIVE for an address to bind to). Throws AddressLookupError.
Addresses lookUpAddresses(const std::string& host, const std::string& port, int socketType, int flags,
                          std::chrono::milliseconds patience);

}  // namespace molvekan
