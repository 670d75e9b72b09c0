// How a key source waits for bytes on its descriptor. The plain wait only polls; a display that
// must stay live while the program waits for piped keys (the window: redrawn on expose, closable)
// waits its own way and can say that it was closed, which ends the run as a break does.
#pragma once

namespace molvekan {

class InputWait {
public:
    enum class Outcome { Readable, TimedOut, Closed };

    virtual ~InputWait() = default;
    // Waits until fd can be read without blocking (its end counts) or timeoutMs have passed
    // (-1: as long as it takes).
    virtual Outcome waitReadable(int fd, int timeoutMs) = 0;
};

// The wait of a run without a live display: poll alone.
class PollWait : public InputWait {
public:
    Outcome waitReadable(int fd, int timeoutMs) override;
};

}  // namespace molvekan
