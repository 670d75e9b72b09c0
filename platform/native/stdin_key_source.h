// Keys read from a redirected standard input (a pipe or a file), decoded as a terminal's bytes
// would be, except that LF, CR and CR LF are each one Enter. The end of the input is a key of its own.
// A display that stays live while the keys are awaited (the window) does the waiting; when it is
// closed, the next key is Ctrl-Break, so that the run ends as a break does.
#pragma once

#include "platform/key_decoder.h"
#include "platform/key_source.h"
#include "platform/posix/input_wait.h"

namespace molvekan {

class StdinKeySource : public KeySource {
public:
    // wait: what waits for the descriptor (nullptr: poll alone); it must outlive this source.
    explicit StdinKeySource(int fd = 0, InputWait* wait = nullptr);

    Key waitKey() override;
    bool keyWaiting() override;
    void discardTypeAhead() override;

private:
    // Reads what is there, waiting up to timeoutMs for it (-1: as long as it takes);
    // false when nothing came.
    bool readMore(int timeoutMs);

    int fd_;
    PollWait pollWait_;
    InputWait& wait_;
    KeyDecoder decoder_{KeyDecoder::Source::Redirected};
    bool ended_ = false;
    bool closed_ = false;  // the display the keys were awaited in has been closed
};

}  // namespace molvekan
