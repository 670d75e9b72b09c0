/*
 * Turns readability of a descriptor into an SDL event. The thread sleeps on changed_ until armed,
 * then in poll until the descriptor is ready or a stop arrives, disarms itself and posts the
 * event. The mutex guards only armed_ and stopping_ and is not held during poll, so arm() does not
 * block on a quiet descriptor.
 */
#include "platform/window/pipe_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/posix/blocked_signals.h"

namespace molvekan {

PipeWatcher::PipeWatcher(int fd, Uint32 readyEvent) : fd_(fd), readyEvent_(readyEvent) {
    if (::pipe2(stopPipe_.data(), O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    // The thread starts with every signal blocked, so that signals go to the program's own thread
    // and a signal the program holds back meanwhile (file_replacement) is held back for all.
    const BlockedSignals forTheThread;
    thread_ = std::thread([this] { run(); });
}

PipeWatcher::~PipeWatcher() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_one();
    // The notification reaches a thread waiting to be armed; this byte reaches one blocked in
    // poll, which has no time limit. Without both, join could hang.
    const char stop = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(stopPipe_[1], &stop, 1);
    thread_.join();
    for (const int end : stopPipe_) ::close(end);
}

void PipeWatcher::arm() {
    {
        const std::lock_guard lock(mutex_);
        armed_ = true;
    }
    changed_.notify_one();
}

void PipeWatcher::run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return armed_ || stopping_; });
            if (stopping_) return;
        }
        std::array<pollfd, 2> watched{{{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}}};
        int ready = 0;
        do {
            ready = ::poll(watched.data(), watched.size(), -1);
        } while (ready < 0 && errno == EINTR);
        if (ready < 0 || watched[1].revents != 0) return;
        {
            // Disarmed before the event is posted, so that an arm() made in answer to it is kept.
            const std::lock_guard lock(mutex_);
            armed_ = false;
        }
        SDL_Event event{};
        event.type = readyEvent_;
        SDL_PushEvent(&event);
    }
}

}  // namespace molvekan
