/*
 * Draws the changed parts of the picture and turns SDL's events into keys, redraws and closing.
 * Events reach handle() through takeEvents, which drains the queue, or awaitEvent, which blocks
 * for one. waitReadable and waitKey loop: take events, look at closed_ and at their own condition,
 * then block, so a wake-up for something else just goes round again. Nothing here clears closed_
 * once it is set.
 */
#include "platform/window/window_display.h"

#include <poll.h>

#include "platform/changed_blocks.h"
#include "platform/picture.h"
#include "platform/posix/deadline.h"
#include "platform/window/window_destruction.h"

namespace molvekan {
namespace {

bool readableNow(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

}  // namespace

WindowDisplay::WindowDisplay(const Font& font, const WindowSettings& settings)
    : session_(settings.heldNotices),
      settings_(settings),
      font_(font),
      window_(*settings.palette, settings.scaleRule),
      tone_(session_.toneFinishedEvent()) {
    SDL_StartTextInput();
}

// Only the cells that changed go to the window, and the cells the input cursor leaves and enters.
void WindowDisplay::present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) {
    if (closed_) return;
    ChangedCells cells = changed;
    // The cursor is part of the composed picture, so a move from column 5 to 6 needs both cells
    // drawn: 5 to wipe it, 6 to show it.
    for (const CursorOverlay& at : {shownCursor_, cursor}) {
        if (at.shown) cells.add(at.row, at.column, at.column);
    }
    const std::vector<CellBlock> blocks = changedBlocks(cells);
    composeBlocks(surface, cursor, font_, blocks, picture_);
    window_.update(picture_, blocks);
    shownCursor_ = cursor;
    takeEvents();
}

bool WindowDisplay::enterGraphics() {
    if (closed_) return false;
    window_.show();
    return true;
}

void WindowDisplay::restoreTextScreen() {
    window_.hide();
    // From here on present draws nothing and enterGraphics refuses, so neither brings the window
    // back.
    closed_ = true;
}

void WindowDisplay::pause(int milliseconds) {
    const Deadline deadline(milliseconds);
    // Any event ends a single wait, so the time left is worked out anew: an event 200 ms into a
    // 500 ms pause leaves about 300.
    for (int left = deadline.left(); !closed_ && left > 0; left = deadline.left()) awaitEvent(left);
}

InputWait::Outcome WindowDisplay::waitReadable(int fd, int timeoutMs) {
    const Deadline deadline(timeoutMs);
    for (;;) {
        takeEvents();
        if (closed_) return Outcome::Closed;
        if (readableNow(fd)) return Outcome::Readable;
        const int left = deadline.left();
        if (left == 0) return Outcome::TimedOut;
        if (!watcher_ || watcher_->fd() != fd) watcher_ = std::make_unique<PipeWatcher>(fd, session_.inputReadyEvent());
        // Armed in each round, as an arming is used up by its event. Bytes that came since the
        // check above are not missed: poll reports them at once.
        watcher_->arm();
        awaitEvent(left);
    }
}

Key WindowDisplay::waitKey() {
    for (;;) {
        takeEvents();
        if (closed_) return Key::ctrlBreak();
        if (!typed_.empty()) {
            const Key key = typed_.front();
            typed_.pop_front();
            return key;
        }
        awaitEvent(-1);
    }
}

bool WindowDisplay::keyWaiting() {
    takeEvents();
    // A closed window counts as a waiting key, since waitKey then gives Ctrl-Break without
    // blocking.
    return closed_ || !typed_.empty();
}

void WindowDisplay::discardTypeAhead() {
    // Keys still in SDL's queue are type-ahead too, so they are fetched before the clearing.
    takeEvents();
    typed_.clear();
}

void WindowDisplay::takeEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
}

bool WindowDisplay::awaitEvent(int timeoutMs) {
    SDL_Event event;
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
    if (got != 0) {
        handle(event);
        return true;
    }
    // Without a time limit only a broken connection to the desktop ends the wait: the window is lost.
    if (timeoutMs < 0) closedByUser();
    return false;
}

void WindowDisplay::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: closedByUser(); return;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); return;
        case SDL_SYSWMEVENT:
            // Once closed, the window's destruction no longer counts as a loss.
            if (!closed_ && window_.destroyedBy(event)) throw WindowLost(std::string(kDestroyedMessage));
            return;
        case SDL_KEYDOWN:
            if (!settings_.keysFromWindow) return;
            // keyDown sees a press before its text arrives and decides whether text() drops that
            // text, so a Ctrl or Alt combination is not typed twice.
            if (const auto key = keys_.keyDown(event.key.keysym)) typed_.push_back(*key);
            return;
        case SDL_TEXTINPUT:
            if (settings_.keysFromWindow) keys_.text(event.text.text, typed_);
            return;
        default:
            // The pipe watcher's event only ends a wait; waitReadable looks at the descriptor itself.
            if (event.type == session_.toneFinishedEvent()) tone_.finished();
            return;
    }
}

void WindowDisplay::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: closedByUser(); return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!closed_) window_.resized();
            return;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (!closed_) window_.exposed();
            return;
        default: return;
    }
}

void WindowDisplay::closedByUser() {
    // SDL follows the close of the last window with a quit event, so one closing can come here
    // twice.
    if (closed_) return;
    closed_ = true;
    window_.hide();
    typed_.clear();
}

}  // namespace molvekan
