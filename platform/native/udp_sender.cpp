/*
 * Sends a list of datagrams over UDP to the first address of a host that accepts them all.
 * sendDatagrams looks the name up and tries the addresses in list order, while sendTo opens a
 * fresh socket for each try and leaves the reason for a failure in errno. When no address works,
 * the last reason goes into the UdpSendError.
 */
#include "platform/native/udp_sender.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/native/address_lookup.h"

namespace molvekan {
namespace {

// True when every datagram went to this address.
bool sendTo(const addrinfo& address, const std::vector<std::string_view>& datagrams) {
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) return false;
    // Without SO_BROADCAST, Linux refuses a broadcast address with EACCES.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    bool sent = true;
    for (const std::string_view datagram : datagrams) {
        ssize_t result = 0;
        do {
            result = ::sendto(fd, datagram.data(), datagram.size(), MSG_DONTWAIT | MSG_NOSIGNAL, address.ai_addr,
                              address.ai_addrlen);
        } while (result < 0 && errno == EINTR);
        if (result != static_cast<ssize_t>(datagram.size())) {
            sent = false;
            break;
        }
    }
    // close can overwrite errno, which sendDatagrams reads after a false.
    const int error = errno;
    ::close(fd);
    errno = error;
    return sent;
}

}  // namespace

void sendDatagrams(const std::string& host, const std::string& port, const std::vector<std::string_view>& datagrams,
                   std::chrono::milliseconds lookupPatience) {
    Addresses addresses;
    try {
        addresses = lookUpAddresses(host, port, SOCK_DGRAM, 0, lookupPatience);
    } catch (const AddressLookupError& failure) {
        throw UdpSendError(failure.what());
    }
    int error = 0;
    for (const addrinfo* address = addresses.get(); address != nullptr; address = address->ai_next) {
        // After a failure partway, the next address gets the list again from its first datagram.
        if (sendTo(*address, datagrams)) return;
        error = errno;
    }
    throw UdpSendError("cannot send to " + host + " port " + port + ": " + std::strerror(error));
}

}  // namespace molvekan
