/*
 * Counts signals in a table shared by the whole process, one slot for each signal number, because
 * a handler gets no object to count in. A CountedSignal clears its slot, installs the handler and
 * puts the former one back at its end; a RepeatedSignal, made after it, sends the signal from its
 * own thread meanwhile.
 */
#include "tests/support/interrupting_signal.h"

#include <array>
#include <stdexcept>

namespace molvekan::testing {
namespace {

// Written by the handler: what signal handling needs, and nothing more.
std::array<std::atomic<int>, NSIG> handled{};

void countOne(int signal) { handled[static_cast<std::size_t>(signal)].fetch_add(1); }

}  // namespace

CountedSignal::CountedSignal(int signal) : signal_(signal) {
    // Cleared before the handler goes in, so that a signal arriving at once still counts. Objects
    // for the same signal share the slot.
    handled[static_cast<std::size_t>(signal)].store(0);
    struct sigaction action {};
    action.sa_handler = countOne;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    if (::sigaction(signal, &action, &before_) != 0) throw std::runtime_error("sigaction");
}

CountedSignal::~CountedSignal() { ::sigaction(signal_, &before_, nullptr); }

int CountedSignal::count() const { return handled[static_cast<std::size_t>(signal_)].load(); }

RepeatedSignal::RepeatedSignal(pthread_t target, int signal, std::chrono::microseconds interval)
    : sender_([this, target, signal, interval] {
          while (!stop_.load()) {
              ::pthread_kill(target, signal);
              std::this_thread::sleep_for(interval);
          }
      }) {}

RepeatedSignal::~RepeatedSignal() {
    // The sender sees the flag only after its current sleep, so the join can take about one
    // interval.
    stop_.store(true);
    sender_.join();
}

}  // namespace molvekan::testing
