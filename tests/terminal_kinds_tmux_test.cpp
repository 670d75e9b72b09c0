// The terminal display on terminals of other kinds than xterm's, in tmux with the program's TERM
// set: a terminal that cannot show the picture is refused in one line with nothing else written,
// NO_COLOR shows it without a colour sequence, the Linux console without Braille, and a
// 256-colour terminal with 256-colour sequences only. Every byte the program writes is recorded.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/support/tmux_run.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

// What the pane received after the script's own line.
std::string programOutput(const TmuxRun& run) {
    const std::string recorded = run.recordedOutput();
    const std::string before = "before the run\r\n";
    const std::size_t start = recorded.find(before);
    return start == std::string::npos ? recorded : recorded.substr(start + before.size());
}

// Every SGR sequence (CSI ... m) of the bytes, by its parameters.
std::set<std::string> renditions(const std::string& bytes) {
    std::set<std::string> found;
    static const std::regex sgr("\x1b\\[([0-9;]*)m");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), sgr); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

bool hasBraille(const std::string& utf8) {
    // U+2800..U+28FF is E2 A0 80 .. E2 A3 BF in UTF-8.
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i)
        if (static_cast<unsigned char>(utf8[i]) == 0xE2 && (static_cast<unsigned char>(utf8[i + 1]) & 0xFC) == 0xA0)
            return true;
    return false;
}

class TerminalKindsTmuxTest : public TerminalTmuxTest {
protected:
    static RunSetup recorded(const std::string& environment) {
        RunSetup setup;
        setup.environment = environment;
        setup.recordOutput = true;
        return setup;
    }

    // The first worked example typed at the terminal, up to the results and the closing prompt.
    static void runWorkedExample(const TmuxRun& run) {
        enterAll(run, kWorkedExamples[0].entries);
        ASSERT_TRUE(run.waitForPrompt(kConfirmationPrompt.row, kConfirmationPrompt.column)) << run.dump();
        run.type("j");
        run.press("Enter");
        ASSERT_TRUE(run.waitForCells(30, 51, "ENDE")) << run.dump();
    }
};

TEST_F(TerminalKindsTmuxTest, ATerminalThatCannotShowThePictureIsRefusedInOneLineWithNothingElseWritten) {
    struct Case {
        const char* environment;
        const char* why;
    };
    for (const Case& c : {Case{"TERM=dumb", "TERM=dumb has no cursor addressing of the kind the picture needs"},
                          Case{"TERM=", "TERM is not set"},
                          Case{"TERM=vt100", "TERM=vt100 has no colours (NO_COLOR=1 shows the picture without)"}}) {
        SCOPED_TRACE(c.environment);
        TmuxRun run(recorded(c.environment));
        ASSERT_TRUE(run.waitForExit()) << run.dump();
        EXPECT_EQ(run.exitStatus(), 255);
        run.waitUntil([&] { return programOutput(run).find("headless)") != std::string::npos; });
        EXPECT_EQ(programOutput(run), std::string("molvekan: the terminal cannot show the picture: ") + c.why +
                                          "; run it in the window (--display=window) or without a display "
                                          "(--display=headless)\r\n");
        EXPECT_EQ(run.sttyAfter(), run.sttyBefore());
    }
}

TEST_F(TerminalKindsTmuxTest, NoColorShowsThePictureWithoutAColourSequenceBrightAsBold) {
    TmuxRun run(recorded("TERM=tmux-256color COLORTERM=truecolor NO_COLOR=1"));
    runWorkedExample(run);
    const std::string sent = programOutput(run);
    for (const std::string& parameters : renditions(sent))
        EXPECT_TRUE(parameters == "0" || parameters == "1" || parameters == "22") << "CSI " << parameters << " m";
    EXPECT_EQ(sent.find("\x1b]12;"), std::string::npos) << "no cursor colour";
    EXPECT_EQ(run.cells(14, 40, 42), "(1)") << run.dump();
    // The marks' figures are bright white, the labels before them light grey.
    const std::string row = run.screen(true).at(13);
    EXPECT_NE(row.find("\x1b[1m54"), std::string::npos) << row;
    EXPECT_EQ(row.find("\x1b[1m("), std::string::npos) << row;
}

TEST_F(TerminalKindsTmuxTest, TheLinuxConsoleGetsTheSketchWithoutBraille) {
    TmuxRun run(recorded("TERM=linux COLORTERM="));
    ASSERT_TRUE(run.waitForPrompt(kEntryPrompts[0].row, kEntryPrompts[0].column)) << run.dump();
    const std::string sent = programOutput(run);
    EXPECT_FALSE(hasBraille(sent));
    std::string screen;
    for (const std::string& line : run.screen()) screen += line;
    EXPECT_FALSE(hasBraille(screen));
    EXPECT_NE(screen.find("\u2502"), std::string::npos) << run.dump();  // the sketch's upright legs
    // The rest as on other terminals: the text and the 16 standard colours.
    EXPECT_NE(run.screen(true).at(22).find("\x1b[34m?"), std::string::npos) << run.screen(true).at(22);
}

TEST_F(TerminalKindsTmuxTest, A256ColourTerminalGetsOnly256ColourSequences) {
    TmuxRun run(recorded("TERM=screen-256color COLORTERM="));
    runWorkedExample(run);
    const std::string sent = programOutput(run);
    const std::regex allowed("0|0;48;5;16|38;5;[0-9]+");
    const std::set<std::string> used = renditions(sent);
    for (const std::string& parameters : used)
        EXPECT_TRUE(std::regex_match(parameters, allowed)) << "CSI " << parameters << " m";
    EXPECT_TRUE(used.count("38;5;19")) << "the palette's blue";
    // screen's entry names neither the cursor's shape nor its colour.
    EXPECT_EQ(sent.find("\x1b]12;"), std::string::npos);
    EXPECT_EQ(sent.find(" q"), std::string::npos);
}

}  // namespace
}  // namespace molvekan::testing
