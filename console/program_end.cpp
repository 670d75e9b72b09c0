// The end of a run: the report line of a run-time error, "*Break*", the key prompt, the display
// put back, and the exit status carried out in ProgramEnd.
#include "console/console.h"

namespace molvekan {
namespace {

constexpr std::string_view kKeyPrompt = "Hit any key to return to system";
constexpr int kKeyPromptPauseMs = 250;

}  // namespace

// Report text is console output: on the screen when standard output is the screen, else on
// standard output itself.
bool Console::reportOnScreen() const { return graphicsShowing_ && platform_.outputIsScreen(); }

void Console::writeReport(std::string_view text) {
    if (reportOnScreen()) {
        putChars(text);
    } else {
        platform_.writeStandardOutput(text);
    }
}

void Console::reportLineBreak() {
    if (reportOnScreen()) {
        newLine();
    } else {
        platform_.writeStandardOutput("\n");
    }
}

void Console::runEndSequence(bool withKeyPrompt) {
    if (withKeyPrompt && platform_.inputIsKeyboard() && platform_.outputIsScreen()) {
        reportLineBreak();
        writeReport(kKeyPrompt);
        present();
        platform_.pause(kKeyPromptPauseMs);
        platform_.discardTypeAhead();
        snapshotPoint();
        platform_.waitKey();
        reportLineBreak();
    }
    if (graphicsShowing_) {
        graphicsShowing_ = false;
        platform_.restoreTextScreen();
    }
}

void Console::finish(bool withKeyPrompt, int exitStatus) {
    runEndSequence(withKeyPrompt);
    throw ProgramEnd{exitStatus};
}

void Console::endProgram() { finish(false, 0); }

void Console::raiseRunTimeError(RunTimeError error, Where where) {
    reportLineBreak();
    writeReport(reportLine(error, where));
    reportLineBreak();
    finish(true, static_cast<int>(error));
}

void Console::breakProgram() {
    platform_.discardTypeAhead();
    writeReport("*Break*");
    finish(true, 0);
}

}  // namespace molvekan
