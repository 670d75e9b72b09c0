// The Platform of a real run: a display, a key source (the display's keyboard or standard
// input), the font, snapshots and the process's standard output. Notices for standard error wait
// until the display is gone, so that none lands inside its picture (held_notices: a run that a
// signal ends in the terminal still gives them); so does a text the run leaves at its end (the
// card), which a display that gives a terminal back also leaves there once its picture is gone.
// Report text that standard output does not take (a reader gone, a full disk, a closed
// descriptor) is lost, never the run: the exit status stays the run's own, and one notice says so.
#pragma once

#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/native/snapshot_files.h"
#include "platform/platform.h"

namespace molvekan {

// A text for the end of the run, once the display is gone: left on the screen the display gives
// back (a terminal's), and written to standard output when asked for, unless that is the same
// screen. `whatFor` opens the notice when standard output does not take it ("--card: no
// card written").
struct ClosingText {
    std::string text;
    bool toStandardOutput = false;
    std::string whatFor;
};

// Readies the process's standard streams before anything else opens a file: a write to a pipe
// whose reader is gone fails instead of killing the process, and a closed standard descriptor is
// held by /dev/null (opened for reading, so that writes to it still fail), so that no file opened
// later takes its number and receives text meant for the stream.
void prepareStandardStreams();

class SystemPlatform : public Platform {
public:
    // keys is null when the display's own keyboard is used; a display without one then is refused
    // with std::invalid_argument, as is a missing display, so that every call has its source.
    SystemPlatform(Font font, std::unique_ptr<Display> display, std::unique_ptr<KeySource> keys,
                   SnapshotSeries snapshots);
    ~SystemPlatform() override;
    SystemPlatform(const SystemPlatform&) = delete;
    SystemPlatform& operator=(const SystemPlatform&) = delete;

    const Font& font() const override { return font_; }
    void present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) override;
    Key waitKey() override { return keys().waitKey(); }
    bool keyWaiting() override { return keys().keyWaiting(); }
    void discardTypeAhead() override { keys().discardTypeAhead(); }
    void bell() override { display_->bell(); }
    void pause(int milliseconds) override { display_->pause(milliseconds); }
    bool inputIsKeyboard() const override { return ownKeys_ == nullptr; }
    bool outputIsScreen() const override { return display_->showsStandardOutput(); }
    void clearTextScreen() override { display_->clearTextScreen(); }
    bool enterGraphics() override { return display_->enterGraphics(); }
    void restoreTextScreen() override { display_->restoreTextScreen(); }
    void writeStandardOutput(std::string_view text) override;
    void snapshotPoint(const Surface& surface) override { snapshots_.take(surface); }

    // The text the end of the run leaves; a later one replaces it.
    void leaveAtEnd(ClosingText closing) { closing_ = std::move(closing); }

private:
    // What the end of the run leaves: the closing text on the display's screen and on standard output.
    void leaveClosingText();
    KeySource& keys() { return ownKeys_ ? *ownKeys_ : *display_->keyboard(); }

    Font font_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<KeySource> ownKeys_;
    SnapshotSeries snapshots_;
    ClosingText closing_;
    bool reportLost_ = false;
};

}  // namespace molvekan
