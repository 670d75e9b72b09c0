#include "platform/native/udp_sender.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace molvekan {
namespace {

// One lookup under way. getaddrinfo_a writes into it until it is done: a lookup that outlives
// its patience and cannot be cancelled is left to finish into memory that is never freed.
struct Lookup {
    std::string host;
    std::string port;
    addrinfo hints{};
    gaicb request{};
};

struct AddressesFree {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};
using Addresses = std::unique_ptr<addrinfo, AddressesFree>;

Addresses lookUp(const std::string& host, const std::string& port, std::chrono::milliseconds patience) {
    auto lookup = std::make_unique<Lookup>(Lookup{host, port, {}, {}});
    lookup->hints.ai_socktype = SOCK_DGRAM;
    lookup->hints.ai_flags = AI_NUMERICSERV;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->port.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* list[] = {&lookup->request};
    if (::getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) throw UdpSendError("cannot look up " + host);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(patience);
    const timespec timeout{static_cast<time_t>(seconds.count()),
                           static_cast<long>(std::chrono::nanoseconds(patience - seconds).count())};
    int waited = 0;
    do {
        waited = ::gai_suspend(list, 1, &timeout);
    } while (waited == EAI_INTR);
    const int outcome = ::gai_error(&lookup->request);
    if (outcome == EAI_INPROGRESS) {
        if (::gai_cancel(&lookup->request) != EAI_CANCELED) lookup.release();
        throw UdpSendError("no address for " + host + " within " + std::to_string(seconds.count()) + " s");
    }
    if (outcome != 0) throw UdpSendError("no address for " + host + ": " + ::gai_strerror(outcome));
    return Addresses(lookup->request.ar_result);
}

// True when every datagram went to this address.
bool sendTo(const addrinfo& address, const std::vector<std::string_view>& datagrams) {
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) return false;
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
    const int error = errno;
    ::close(fd);
    errno = error;
    return sent;
}

}  // namespace

void sendDatagrams(const std::string& host, const std::string& port, const std::vector<std::string_view>& datagrams,
                   std::chrono::milliseconds lookupPatience) {
    const Addresses addresses = lookUp(host, port, lookupPatience);
    int error = 0;
    for (const addrinfo* address = addresses.get(); address != nullptr; address = address->ai_next) {
        if (sendTo(*address, datagrams)) return;
        error = errno;
    }
    throw UdpSendError("cannot send to " + host + " port " + port + ": " + std::strerror(error));
}

}  // namespace molvekan
