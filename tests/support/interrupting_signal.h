// Signals that interrupt what a thread waits for: a handler that only counts them, installed
// without SA_RESTART so that a system call it interrupts fails with EINTR (or, having moved some
// bytes, returns short) rather than going on; and a thread that sends one to another thread again
// and again.
#pragma once

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace molvekan::testing {

// The counting handler for the life of the object; the handler before put back at the end.
class CountedSignal {
public:
    explicit CountedSignal(int signal);
    ~CountedSignal();
    CountedSignal(const CountedSignal&) = delete;
    CountedSignal& operator=(const CountedSignal&) = delete;

    // How often the signal has been handled since the object was made.
    int count() const;

private:
    int signal_;
    struct sigaction before_ {};
};

// Sends the signal to the target thread every `interval` until the object goes. The target must
// outlive it, and handle the signal (a CountedSignal made before it).
class RepeatedSignal {
public:
    RepeatedSignal(pthread_t target, int signal, std::chrono::microseconds interval);
    ~RepeatedSignal();
    RepeatedSignal(const RepeatedSignal&) = delete;
    RepeatedSignal& operator=(const RepeatedSignal&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread sender_;
};

}  // namespace molvekan::testing
