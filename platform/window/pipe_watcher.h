// Wakes the window's event wait when a descriptor (standard input, a pipe or file) can be read:
// SDL waits only for its own events, so a thread of its own polls the descriptor and posts an
// event. It polls only while armed, once per arming, so that it never spins on unread bytes, and
// it stops at once when destroyed. Its thread takes no signals.
#pragma once

#include <SDL.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace molvekan {

class PipeWatcher {
public:
    // Throws std::system_error when the thread cannot be started.
    PipeWatcher(int fd, Uint32 readyEvent);
    ~PipeWatcher();
    PipeWatcher(const PipeWatcher&) = delete;
    PipeWatcher& operator=(const PipeWatcher&) = delete;

    int fd() const { return fd_; }
    // Asks for one event once the descriptor can be read (at once if it can already).
    void arm();

private:
    void run();

    int fd_;
    Uint32 readyEvent_;
    std::array<int, 2> stopPipe_{-1, -1};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace molvekan
