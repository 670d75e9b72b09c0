#include "platform/native/address_lookup.h"

#include <sys/socket.h>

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

}  // namespace

Addresses lookUpAddresses(const std::string& host, const std::string& port, int socketType, int flags,
                          std::chrono::milliseconds patience) {
    auto lookup = std::make_unique<Lookup>(Lookup{host, port, {}, {}});
    lookup->hints.ai_socktype = socketType;
    lookup->hints.ai_flags = AI_NUMERICSERV | flags;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->port.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* list[] = {&lookup->request};
    if (::getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) throw AddressLookupError("cannot look up " + host);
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
        throw AddressLookupError("no address for " + host + " within " + std::to_string(seconds.count()) + " s");
    }
    if (outcome != 0) throw AddressLookupError("no address for " + host + ": " + ::gai_strerror(outcome));
    return Addresses(lookup->request.ar_result);
}

}  // namespace molvekan
