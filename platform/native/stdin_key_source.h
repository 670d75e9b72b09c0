// Keys read from a redirected standard input (a pipe or a file), decoded as a terminal's bytes
// would be, except that LF, CR and CR LF are each one Enter. The end of the input is a key of its own.
#pragma once

#include "platform/key_decoder.h"
#include "platform/key_source.h"

namespace molvekan {

class StdinKeySource : public KeySource {
public:
    explicit StdinKeySource(int fd = 0);

    Key waitKey() override;
    bool keyWaiting() override;
    void discardTypeAhead() override;

private:
    // Reads what is there, waiting up to timeoutMs for it (-1: as long as it takes);
    // false when nothing came.
    bool readMore(int timeoutMs);

    int fd_;
    KeyDecoder decoder_{KeyDecoder::Newlines::AllAreEnter};
    bool ended_ = false;
};

}  // namespace molvekan
