// The display of a run in a terminal: the picture full screen on the alternate screen of the
// controlling terminal, centred in a larger one, its keyboard read raw, the bell as the terminal's
// bell sent with the next frame. A frame goes out in one write when the program waits for a key
// and none is typed ahead. A terminal smaller than 80x30 shows a message instead; while it does,
// keys typed for a line are dropped with the bell (the break keys still break), so that nothing is
// typed blind. The terminal is put back at the end, on the ending signals and on a stop, and the
// picture comes back, drawn anew, on a continue. Every wait of the run watches for the stops,
// continues and resizes that the signals note, also the wait for keys piped into standard input
// and the key prompt's pause, so that they are carried out at once.
#pragma once

#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/key_source.h"
#include "platform/posix/deadline.h"
#include "platform/posix/input_wait.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_mode.h"
#include "platform/terminal/terminal_renderer.h"

namespace molvekan {

class TerminalDisplay : public Display, public InputWait, private KeySource {
public:
    // keysFromTerminal false: the run's keys come from redirected standard input, and Ctrl-C typed
    // at the terminal ends the run by its signal. Throws TerminalUnavailable when there is no
    // controlling terminal or it cannot be set up, TerminalUnsuitable (terminal_capabilities.h)
    // when it cannot show the picture; nothing is written to the terminal then. The 24-bit
    // colours come from `palette`.
    TerminalDisplay(const Font& font, bool keysFromTerminal, const Palette& palette);
    ~TerminalDisplay() override;
    TerminalDisplay(const TerminalDisplay&) = delete;
    TerminalDisplay& operator=(const TerminalDisplay&) = delete;

    void present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) override;
    void clearTextScreen() override;
    bool enterGraphics() override;
    void restoreTextScreen() override { mode_.leave(); }
    void bell() override { bellPending_ = true; }
    // Standard output is this terminal (not redirected to a file or a pipe).
    bool showsStandardOutput() const override { return standardOutputIsTerminal_; }
    KeySource* keyboard() override { return this; }
    bool leaveOnScreen(std::string_view text) override;
    void pause(int milliseconds) override;

    Outcome waitReadable(int fd, int timeoutMs) override;

private:
    Key waitKey() override;
    bool keyWaiting() override;
    void discardTypeAhead() override;

    TerminalSize querySize() const;
    // Carries out the stops, continues and resizes that woke a wait.
    void takeNotices();
    // Waits for the descriptor (or only for the notices: -1) until the deadline, carrying out the
    // notices meanwhile; true when the descriptor became readable.
    bool waitWithNotices(int fd, const Deadline& deadline);
    // Writes the frame and the bell that are due, in one write, when the terminal shows the picture.
    void flush();
    // While the picture cannot be shown, a key typed for a line is dropped with the bell.
    bool dropWhileHidden(const Key& key);

    // Closed last, after the mode has put the terminal back; also when a later member cannot be made.
    struct OwnedDescriptor {
        explicit OwnedDescriptor(int descriptor) : fd(descriptor) {}
        ~OwnedDescriptor();
        OwnedDescriptor(const OwnedDescriptor&) = delete;
        OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
        int fd;
    };

    OwnedDescriptor terminal_;
    int fd_;
    bool standardOutputIsTerminal_;
    TerminalMode mode_;
    TerminalRenderer renderer_;
    TerminalKeyboard keyboard_;
    std::string frame_;
    bool framePending_ = false;
    bool bellPending_ = false;
    bool lineInputWaits_ = false;  // the last picture showed the input cursor: line input waits
    std::optional<Key> heldKey_;   // a key taken from the keyboard to look at, not yet delivered
};

}  // namespace molvekan
