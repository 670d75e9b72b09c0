// What the terminal display sends to the terminal at hand: terminals that cannot show the picture
// refused with their reason, the colour depth from COLORTERM, NO_COLOR and terminfo's colours,
// Braille only where the font has it, the cursor's shape and colour only where terminfo has them;
// and the terminfo entries of real terminals as ncurses reads them.
#include "platform/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace molvekan {
namespace {

// An xterm-like entry with `colours` colours.
TerminfoFacts capable(int colours, const char* name = "xterm-256color") {
    TerminfoFacts facts;
    // Each capability starts as present, so a case that takes one away or changes the colours
    // differs from an accepted terminal in that point alone.
    facts.found = true;
    facts.name = name;
    facts.ansiCursorAddressing = true;
    facts.clearsScreen = true;
    facts.scrollRegion = true;
    facts.colours = colours;
    facts.cursorShape = true;
    facts.cursorColour = true;
    return facts;
}

// `term` is the value of TERM, null when it is unset; `reason` is only the middle of the message,
// between the fixed opening and the advice at its end.
struct Refusal {
    const char* term;
    TerminfoFacts facts;
    const char* reason;
};

// The facts come by value, so the caller's entry stays as it was; the member pointer picks the
// flag to clear.
TerminfoFacts without(TerminfoFacts facts, bool TerminfoFacts::*capability) {
    facts.*capability = false;
    return facts;
}

TEST(TerminalCapabilitiesTest, ATerminalThatCannotShowThePictureIsRefusedWithItsReasonAndTheWayOn) {
    // The rows with "x" keep the name xterm-256color in their facts, yet the message must say
    // TERM=x: it quotes the value of TERM, not the entry's name. In the last row the escape byte
    // must come out as the text \x1B, or printing the message would send a clear-screen sequence.
    const std::vector<Refusal> refusals{
        {nullptr, TerminfoFacts{}, "TERM is not set"},
        {"", TerminfoFacts{}, "TERM is not set"},
        {"nosuch", TerminfoFacts{}, "there is no terminfo entry for TERM=nosuch"},
        {"dumb", without(capable(-1, "dumb"), &TerminfoFacts::ansiCursorAddressing),
         "TERM=dumb has no cursor addressing of the kind the picture needs"},
        {"x", without(capable(8), &TerminfoFacts::clearsScreen), "TERM=x cannot clear the screen"},
        {"x", without(capable(8), &TerminfoFacts::scrollRegion), "TERM=x has no scroll region"},
        {"vt100", capable(-1, "vt100"), "TERM=vt100 has no colours (NO_COLOR=1 shows the picture without)"},
        {"a\x1b[2Jb", TerminfoFacts{}, "there is no terminfo entry for TERM=a\\x1B[2Jb"},
    };
    for (const Refusal& r : refusals) {
        try {
            featuresFor(r.term, r.facts, nullptr, nullptr);
            ADD_FAILURE() << "accepted " << (r.term ? r.term : "(unset)");
        } catch (const TerminalUnsuitable& e) {
            EXPECT_EQ(std::string(e.what()), std::string("the terminal cannot show the picture: ") + r.reason +
                                                 "; run it in the window (--display=window) or without a display "
                                                 "(--display=headless)");
        }
    }
}

// A null `colorterm` or `noColor` stands for an unset variable, which is a different case from an
// empty one.
struct DepthCase {
    int colours;
    const char* colorterm;
    const char* noColor;
    ColourDepth depth;
};

TEST(TerminalCapabilitiesTest, TheColourDepthIsTheBestTheTerminalAnnounces) {
    // COLORTERM lifts even an 8-colour entry to true colour, but only on an exact word: "TRUECOLOR
    // " falls back to the entry's 256. A NO_COLOR of "1" beats both and lets an entry with -1
    // colours through, which is refused otherwise; an empty NO_COLOR changes nothing.
    const std::vector<DepthCase> cases{
        {256, "truecolor", nullptr, ColourDepth::TrueColour},
        {8, "24bit", nullptr, ColourDepth::TrueColour},
        {256, nullptr, nullptr, ColourDepth::TwoFiftySix},
        {256, "", nullptr, ColourDepth::TwoFiftySix},
        {256, "TRUECOLOR ", nullptr, ColourDepth::TwoFiftySix},
        {16, nullptr, nullptr, ColourDepth::Sixteen},
        {8, nullptr, nullptr, ColourDepth::Sixteen},
        {256, "truecolor", "1", ColourDepth::None},
        {-1, nullptr, "1", ColourDepth::None},
        {8, nullptr, "", ColourDepth::Sixteen},
    };
    for (const DepthCase& c : cases) {
        const TerminalFeatures features = featuresFor("t", capable(c.colours), c.colorterm, c.noColor);
        EXPECT_EQ(features.depth, c.depth)
            << c.colours << " " << (c.colorterm ? c.colorterm : "-") << " " << (c.noColor ? c.noColor : "-");
        // The entry has a cursor colour in each case, so only the depth None can switch it off.
        EXPECT_EQ(features.cursorColour, c.depth != ColourDepth::None);
    }
}

TEST(TerminalCapabilitiesTest, OnlyTheLinuxConsoleLacksBrailleAndOnlyEntriesWithThemTakeCursorShapeAndColour) {
    EXPECT_TRUE(featuresFor("xterm", capable(8, "xterm"), nullptr, nullptr).brailleInFont);
    EXPECT_FALSE(featuresFor("linux", capable(8, "linux"), nullptr, nullptr).brailleInFont);
    // The variant has to count as the Linux console too, so comparing with "linux" alone would not
    // do.
    EXPECT_FALSE(featuresFor("linux-16color", capable(16, "linux-16color"), nullptr, nullptr).brailleInFont);
    // With 256 colours the depth is not None, so a missing cursor colour can come only from the
    // flag cleared below.
    TerminfoFacts screen = capable(256, "screen-256color");
    screen.cursorShape = false;
    screen.cursorColour = false;
    const TerminalFeatures features = featuresFor("screen-256color", screen, nullptr, nullptr);
    EXPECT_FALSE(features.cursorShape);
    EXPECT_FALSE(features.cursorColour);
}

// `shows` tells whether featuresFor accepts the entry; `colours` is -1 where the entry names none.
struct Entry {
    const char* term;
    bool shows;
    int colours;
    bool cursorShape;
};

// The entries of ncurses-base and ncurses-term that the program meets most.
TEST(TerminalCapabilitiesTest, RealTerminfoEntries) {
    const std::vector<Entry> entries{
        {"xterm-256color", true, 256, true},
        {"tmux-256color", true, 256, true},
        {"screen-256color", true, 256, false},
        {"xterm", true, 8, true},
        {"linux", true, 8, false},
        {"vt100", false, -1, false},
        {"dumb", false, -1, false},
    };
    for (const Entry& e : entries) {
        const TerminfoFacts facts = readTerminfo(e.term);
        // Stops the whole test at the first entry that is not installed, since the checks after it
        // would compare facts that were never read.
        ASSERT_TRUE(facts.found) << e.term;
        EXPECT_EQ(facts.colours, e.colours) << e.term;
        EXPECT_EQ(facts.cursorShape, e.cursorShape) << e.term;
        bool shows = true;
        try {
            // Both variables are passed as unset, so the environment of the test run cannot change
            // the outcome: with NO_COLOR set, vt100 would be accepted.
            featuresFor(e.term, facts, nullptr, nullptr);
        } catch (const TerminalUnsuitable&) {
            shows = false;
        }
        EXPECT_EQ(shows, e.shows) << e.term;
    }
    EXPECT_FALSE(readTerminfo("no-such-terminal").found);
    // An entry that exists but cannot address the cursor must stay distinct from a missing one, as
    // the two are refused with different reasons.
    EXPECT_TRUE(readTerminfo("dumb").found);
    EXPECT_FALSE(readTerminfo("dumb").ansiCursorAddressing);
}

}  // namespace
}  // namespace molvekan
