// The display of a run in a terminal: the picture full screen on the alternate screen of the
// terminal the program was started from, its keyboard read raw, the bell as the terminal's bell.
// The picture sits at the top left; a terminal smaller than 80x30 is asked to grow, and every
// resize draws the picture again. The terminal is put back at the end and on the ending signals.
#pragma once

#include <string>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/key_source.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_mode.h"
#include "platform/terminal/terminal_renderer.h"

namespace molvekan {

class TerminalDisplay : public Display, private KeySource {
public:
    // keysFromTerminal false: the run's keys come from redirected standard input, and Ctrl-C typed
    // at the terminal ends the run by its signal. Throws std::runtime_error without a terminal.
    TerminalDisplay(const Font& font, bool keysFromTerminal);
    ~TerminalDisplay() override;
    TerminalDisplay(const TerminalDisplay&) = delete;
    TerminalDisplay& operator=(const TerminalDisplay&) = delete;

    void present(const Surface& surface, const CursorOverlay& cursor) override;
    void clearTextScreen() override { mode_.clearStartupScreen(); }
    bool enterGraphics() override;
    void restoreTextScreen() override { mode_.leave(); }
    void bell() override;
    bool showsStandardOutput() const override { return true; }
    KeySource* keyboard() override { return this; }

private:
    Key waitKey() override;
    bool keyWaiting() override { return keyboard_.keyWaiting(); }
    void discardTypeAhead() override { keyboard_.discardTypeAhead(); }

    TerminalSize querySize() const;
    // Takes in a resize signalled since the last look; true when there was one.
    bool takeResize();
    void sendFrame();

    int fd_;
    TerminalMode mode_;
    TerminalRenderer renderer_;
    TerminalKeyboard keyboard_;
    std::string frame_;
};

}  // namespace molvekan
