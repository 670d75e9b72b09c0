// Standard error sent to /dev/null while an object of this class lives. The drivers SDL tries in
// turn may write their complaints there: libwayland when no Wayland session is there, ALSA on a
// machine without a sound card. They would land in the terminal the program was started from;
// what counts reaches the user through SDL's own error message, or not at all (a silent bell).
#pragma once

namespace molvekan {

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;  // standard error as it was; -1 when it could not be kept, and nothing changed
};

}  // namespace molvekan
