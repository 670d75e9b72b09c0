/*
 * Feeds the bytes of a descriptor to a key decoder and hands out the decoded keys. Only readMore
 * sets ended_ and closed_, and neither is ever cleared, so once the decoded keys run out waitKey
 * gives the same closing key at each call.
 */
#include "platform/native/stdin_key_source.h"

#include <unistd.h>

#include <cerrno>

namespace molvekan {

StdinKeySource::StdinKeySource(int fd, InputWait* wait) : fd_(fd), wait_(wait != nullptr ? *wait : pollWait_) {}

bool StdinKeySource::readMore(int timeoutMs) {
    if (ended_ || closed_) return false;
    const InputWait::Outcome outcome = wait_.waitReadable(fd_, timeoutMs);
    if (outcome == InputWait::Outcome::Closed) closed_ = true;
    if (outcome != InputWait::Outcome::Readable) return false;
    char buffer[4096];
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    // A read error ends the input just as a read of 0 bytes does.
    if (got <= 0) {
        ended_ = true;
        decoder_.flush();
        return false;
    }
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    return true;
}

Key StdinKeySource::waitKey() {
    for (;;) {
        // Decoded keys go out before a close or the end is reported, so keys already read are not
        // lost.
        if (auto key = decoder_.next()) return *key;
        if (closed_) return Key::ctrlBreak();
        if (ended_) return Key::endOfInput();
        if (decoder_.holdsPartial()) {
            // The rest of a begun sequence gets only this short wait; without the limit, waitKey
            // could block on bytes that never come.
            if (!readMore(KeyDecoder::kSequenceWaitMs)) decoder_.flush();
        } else {
            readMore(-1);
        }
    }
}

bool StdinKeySource::keyWaiting() {
    if (!decoder_.keyReady()) readMore(0);
    return decoder_.keyReady() || closed_;
}

void StdinKeySource::discardTypeAhead() { decoder_.discardReady(); }

}  // namespace molvekan
