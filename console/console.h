// The console the program runs on: one object holding the whole run's screen and drawing state,
// whose member functions are the console operations the program calls. Everything reaches the
// display, keyboard and standard streams through the Platform interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/drawn_surface.h"
#include "console/line_drawing_state.h"
#include "console/program_end.h"
#include "numbers/runtime_errors.h"
#include "numbers/single.h"
#include "platform/platform.h"

namespace molvekan {

struct ScreenState {
    static constexpr int kRows = kTextRows;
    static constexpr int kColumns = kTextColumns;
    // Rows 1 to 29 scroll; row 30 lies below the viewport and never moves.
    static constexpr int kViewportTop = 1;
    static constexpr int kViewportBottom = 29;

    int row = 1;
    int column = 1;  // 81: the row is full and the wrap waits for the next character
    std::uint8_t colour = 15;
};

class Console {
public:
    using Where = CallSite;

    explicit Console(Platform& platform);

    // Character screen
    void setGraphicsMode(Where where = Where::current());
    void clearScreen();
    void setColor(int colour, Where where = Where::current());
    void locate(int row, int column, Where where = Where::current());
    void putChar(std::uint8_t code);
    // Each byte through putChar: no wrap before the text, only the deferred wrap inside it.
    void putChars(std::string_view bytes);
    void newLine();
    void writeText(std::string_view text);
    void writeLine(std::string_view text);

    // Number templates
    void writeNumber(std::string_view numberTemplate, Single value, Where where = Where::current());

    // Line input
    Single readNumber(Where where = Where::current());
    std::string readText(Where where = Where::current());

    // Keys the program types itself (code page 437 bytes, CR for Enter): line input takes them
    // before the keyboard's, as keys typed ahead.
    void typeAhead(std::string_view keys);

    // Line drawing
    void drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, Where where = Where::current());
    void lineTo(std::int16_t x, std::int16_t y, Where where = Where::current());

    // Runs the program on this console. A run-time error that a computation throws (RunTimeFault)
    // ends the run here, with its report, as raiseRunTimeError ends it; a program that returns
    // ends as endProgram ends it.
    template <class Program>
    [[noreturn]] void run(Program&& program) {
        try {
            program();
        } catch (const RunTimeFault& fault) {
            raiseRunTimeError(fault.error, fault.where);
        }
        endProgram();
    }

    // The three ways a run ends; each throws ProgramEnd after the end sequence.
    [[noreturn]] void endProgram();
    [[noreturn]] void raiseRunTimeError(RunTimeError error, Where where = Where::current());
    [[noreturn]] void breakProgram();

    // What tests and the displays read back.
    const Surface& surface() const { return surface_.pixels(); }
    const ScreenState& screen() const { return screen_; }
    const LineState& lines() const { return lines_; }
    bool functionKeyLineOn() const { return functionKeyLine_; }
    bool graphicsShowing() const { return graphicsShowing_; }
    // How often rows 1 to 29 have scrolled in this run: a caller that writes at fixed rows tells
    // from it whether what it wrote before has moved.
    std::uint64_t scrolls() const { return scrolls_; }

    // What the line editor works with; the program itself calls none of these.
    // One cell left: from column 1 to column 80 of the row above; at row 1, column 1 it stays.
    void cursorLeft();
    // Shows the surface with the input cursor on the text cursor's cell.
    void showInputCursor(bool insertMode);
    Key waitKey();
    bool keyWaiting() { return typedAt_ < typedAhead_.size() || platform_.keyWaiting(); }
    void bell() { platform_.bell(); }
    void snapshotPoint() { platform_.snapshotPoint(surface_.pixels()); }
    void toggleFunctionKeyLine() { setFunctionKeyLine(!functionKeyLine_); }

private:
    void scrollViewport();
    void drawGlyph(int row, int column, std::uint8_t code);
    void clearRow(int row);
    void drawFunctionKeyLine();
    void setFunctionKeyLine(bool on);
    void present(const CursorOverlay& cursor = {});
    std::string readLine(Where where);
    void writeRefusal(std::string_view message);
    bool reportOnScreen() const;
    void writeReport(std::string_view text);
    void reportLineBreak();
    void runEndSequence(bool withKeyPrompt);
    [[noreturn]] void finish(bool withKeyPrompt, int exitStatus);

    Platform& platform_;
    DrawnSurface surface_{};
    ScreenState screen_{};
    LineState lines_{};
    bool functionKeyLine_ = false;
    bool graphicsShowing_ = false;
    std::string typedAhead_;  // the keys the program typed, taken from typedAt_ on
    std::size_t typedAt_ = 0;
    std::uint64_t scrolls_ = 0;
};

}  // namespace molvekan
