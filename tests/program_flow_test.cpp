// Whole passes of the program over the fake platform: where the entries are echoed, what the
// confirmation accepts, where results land, and how odd entries and faults end up on screen.
#include <gtest/gtest.h>

#include "calculator/program_flow.h"
#include "tests/support/console_fixture.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

// The first worked example serves as the usual pass: its six entries, each ended by Enter, bring
// the program to the confirmation, and a test appends the answer and the closing Enter. Where the
// typed keys run out, the next prompt ends the run with status 62.
const WorkedExample& kFirst = kWorkedExamples[0];
const std::string kFirstExample = typedEntries(kFirst, "\r");

class ProgramFlowTest : public ::testing::Test {
protected:
    // Runs the program on the typed bytes; returns the exit status.
    int run(std::string_view typed) {
        platform.typeBytes(typed);
        Console console(platform);
        return exitStatusOf([&] { runProgram(console, port); });
    }
    // Counts from 1: the six entries are 1 to 6 and the confirmation is 7, and a refused entry
    // moves the later ones on by one. A number out of range throws, while lastSnapshot needs at
    // least one snapshot.
    const Surface& snapshot(std::size_t number) const { return platform.snapshots.at(number - 1); }
    const Surface& lastSnapshot() const { return platform.snapshots.back(); }

    // Must stand before port, which is built from it: members are initialised in the order of
    // their declaration.
    FakePlatform platform;
    RecordingPort port{platform};
};

TEST_F(ProgramFlowTest, EachEntryIsEchoedInWhiteOverItsPromptThroughItsTemplate) {
    EXPECT_EQ(run(kFirstExample), 62);
    ASSERT_EQ(platform.snapshots.size(), 7u);
    const Surface& s = snapshot(7);  // at the confirmation prompt
    EXPECT_EQ(cellsText(s, 23, 40, 80), "(0)   54 °   0.00 ' N    10 °   0.00 ' E ");
    EXPECT_EQ(cellsText(s, 25, 40, 70), "KURS    0 °   von (0) nach (1) ");
    EXPECT_EQ(cellsText(s, 27, 40, 73), "LÄNGE   1.00 sm  von (0) nach (1) ") << "one column right of the placeholder";
    // These columns hold the digits of 54, the last two of the latitude's minutes, and the last
    // digit of the longitude's degrees and of its minutes. F is colour 15, bright white.
    for (const int column : {46, 47, 55, 56, 66, 75}) EXPECT_EQ(cellColour(s, 23, column), 'F') << column;
    EXPECT_EQ(cellColour(s, 27, 48), 'F');
    EXPECT_EQ(cellsText(s, 30, 10, 52), "Sind alle Angaben ok [j/J + ENTER]      ?  ");
    EXPECT_EQ(cellColour(s, 30, 10), 'E');
    EXPECT_EQ(cellsText(snapshot(1), 23, 44, 47), "? __") << "the prompt stands before the placeholder";
    EXPECT_EQ(cellColour(snapshot(1), 23, 44), '1');
}

// A value too wide for its field gets a % in front and runs on to the right instead of being cut:
// 180 needs three places where there are two, so the mark stands in column 46 and the digits reach
// column 49. -5 fits and gets no mark.
TEST_F(ProgramFlowTest, WideValuesAreMarkedAndReachRight) {
    run("180\r100\r-5\r0\r0\r10\r");
    const Surface& s = snapshot(7);
    EXPECT_EQ(cellsText(s, 23, 44, 49), "  %180");
    EXPECT_EQ(cellsText(s, 23, 50, 58), "  %100.00");
    EXPECT_EQ(cellsText(s, 23, 62, 66), "   -5");
    EXPECT_EQ(cellsText(s, 27, 46, 53), "  %10.00");
}

struct Answer {
    const char* typed;
    bool accepted;
};

class AnswerTest : public ProgramFlowTest, public ::testing::WithParamInterface<Answer> {};

// Both outcomes stop at an eighth prompt with status 62, as no more keys were typed, so the screen
// has to tell them apart. Position 50 of the row text is column 51.
TEST_P(AnswerTest, OnlyJOrCapitalJGoesOn) {
    EXPECT_EQ(run(kFirstExample + GetParam().typed + "\r"), 62);
    ASSERT_EQ(platform.snapshots.size(), 8u);
    const std::string bottom = rowText(lastSnapshot(), 30);
    if (GetParam().accepted) {
        EXPECT_EQ(bottom.substr(50, 12), "ENDE [ENTER]");
    } else {
        EXPECT_EQ(bottom, std::string(80, ' ')) << "a new pass on a cleared screen";
        EXPECT_EQ(cellsText(lastSnapshot(), 23, 40, 48), "(0) ? __ ");
        EXPECT_EQ(cellsText(lastSnapshot(), 2, 38, 38), "╔") << "the form is unscrolled again";
    }
}

// Blanks around the letter do not matter, but nothing else may stand beside it: ja is turned down
// just like an empty answer.
INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest,
                         ::testing::Values(Answer{"j", true}, Answer{"J", true}, Answer{"  j ", true},
                                           Answer{"ja", false}, Answer{"Ja", false}, Answer{"y", false},
                                           Answer{"n", false}, Answer{"", false}));

// The line end of the confirmed answer moves the form up one row, so mark 1, drawn on row 15, gets
// its result on row 14, and marks 2 and 3 get theirs on rows 16 and 18.
TEST_F(ProgramFlowTest, TheResultsFallOnTheScrolledMarkLines) {
    EXPECT_EQ(run(kFirstExample + "j\r\r"), 0);
    const Surface& s = lastSnapshot();  // at the closing prompt
    for (int mark = 1; mark <= 3; ++mark) {
        const int row = 12 + 2 * mark;
        EXPECT_EQ(cellsText(s, row, 40, 79), markRow(mark, kFirst.marks[static_cast<std::size_t>(mark - 1)])) << row;
    }
    EXPECT_EQ(cellColour(s, 14, 46), 'F');
    EXPECT_EQ(cellsText(s, 1, 38, 38), "╔");
    EXPECT_EQ(rowText(s, 29), std::string(80, ' '));
    EXPECT_EQ(rowText(s, 30), std::string(50, ' ') + "ENDE [ENTER]" + std::string(12, ' ') + "?     ");
    EXPECT_EQ(cellColour(s, 30, 51), '1');
    EXPECT_EQ(platform.textScreenRestores, 1);
    EXPECT_EQ(platform.textScreenClears, 1) << "only the first clear is on the start-up screen";
}

void expectMarksBesideTheirLabels(const Surface& closing) {
    for (int mark = 1; mark <= 3; ++mark) {
        const int row = 12 + 2 * mark;
        EXPECT_EQ(cellsText(closing, row, 40, 79), markRow(mark, kFirst.marks[static_cast<std::size_t>(mark - 1)]))
            << row;
    }
    EXPECT_EQ(cellsText(closing, 1, 38, 38), "╔") << "the form one row up, as after a clean confirmation";
    EXPECT_EQ(rowText(closing, 28), std::string(80, ' ')) << "nothing left of a refusal";
    EXPECT_EQ(rowText(closing, 29), std::string(80, ' '));
}

// The refusal of row 27 scrolls rows 1 to 29 twice; the accepted length draws the form in place
// before its echo, so the echoes meet their fields and the results the rows of their labels.
TEST_F(ProgramFlowTest, ARefusedLegLengthDrawsTheFormInPlaceAndTheMarksStandBesideTheirLabels) {
    // The refused 1,5 costs a prompt of its own: six entries, the repeat, the confirmation and the
    // closing prompt make nine snapshots.
    EXPECT_EQ(run("54\r0\r10\r0\r0\r1,5\r1\rj\r\r"), 0);
    ASSERT_EQ(platform.snapshots.size(), 9u);
    EXPECT_EQ(cellsText(snapshot(7), 28, 1, 15), "Redo from start") << "the refusal's own prompt";
    const Surface& confirmation = snapshot(8);
    EXPECT_EQ(cellsText(confirmation, 2, 38, 38), "╔");
    EXPECT_EQ(cellsText(confirmation, 27, 40, 73), "LÄNGE   1.00 sm  von (0) nach (1) ");
    EXPECT_EQ(cellsText(confirmation, 25, 40, 70), "KURS    0 °   von (0) nach (1) ") << "the earlier echoes again";
    EXPECT_EQ(cellColour(confirmation, 25, 48), 'F');
    expectMarksBesideTheirLabels(lastSnapshot());
}

// A line typed to the end of row 29 wraps onto a scrolled row: a scroll as a refusal's, and the
// form is drawn in place the same way; none of the typed blanks is written again.
TEST_F(ProgramFlowTest, ALegLengthWrappedPastRow29DrawsTheFormInPlace) {
    std::string keys = "54\r0\r10\r0\r0\r";
    // The 193 blanks and the 1 make 194 characters, as many as the cells from column 47 of row 27
    // to the end of row 29: 34 + 80 + 80. The entry still counts as 1 and is not refused, so the
    // pass has eight prompts.
    keys.append(193, ' ').append("1\rj\r\r");
    EXPECT_EQ(run(keys), 0);
    ASSERT_EQ(platform.snapshots.size(), 8u);
    EXPECT_EQ(cellsText(snapshot(7), 27, 40, 73), "LÄNGE   1.00 sm  von (0) nach (1) ");
    EXPECT_EQ(rowText(snapshot(7), 28), std::string(80, ' '));
    expectMarksBesideTheirLabels(lastSnapshot());
}

// The answer's own line end scrolls once; "j,k" adds three scrolls, an answer wrapped off row 30
// one: either way the form is drawn in place with the question and the answer, then that one scroll.
TEST_F(ProgramFlowTest, AConfirmationThatScrolledMoreThanOnceDrawsTheFormInPlaceBeforeTheResults) {
    for (const std::string& answers : {std::string("j,k\rJ\r"), std::string(40, ' ') + "j\r"}) {
        SCOPED_TRACE(answers);
        // Each answer gets its own platform and port: on the fixture's, the marks handed over for
        // the first answer would still be counted with the second.
        FakePlatform fresh;
        RecordingPort freshPort{fresh};
        fresh.typeBytes(kFirstExample + answers + "\r");
        Console console(fresh);
        EXPECT_EQ(exitStatusOf([&] { runProgram(console, freshPort); }), 0);
        expectMarksBesideTheirLabels(fresh.snapshots.back());
        EXPECT_EQ(freshPort.handedOver.size(), 1u);
    }
}

// Where nothing scrolled the refusal stays (rows 25 and 26, one up after the confirmation), and
// so does what was typed beyond the course's echo.
TEST_F(ProgramFlowTest, ARefusedCourseThatScrollsNothingLeavesItsRefusalBesideTheForm) {
    // The refused entry is the fourth, the longitude's minutes on row 23. The course 182.6 is
    // typed after it and echoed rounded, as 183 over the typed 182; the two cells beyond the echo
    // keep their .6.
    EXPECT_EQ(run("54\r0\r10\r1,5\r0\r182.6\r1\rj\r\r"), 0);
    const Surface& s = lastSnapshot();
    EXPECT_EQ(cellsText(s, 24, 1, 15), "Redo from start") << "one row up after the confirmation";
    EXPECT_EQ(cellsText(s, 25, 1, 3), "? 0");
    EXPECT_EQ(cellsText(s, 22, 69, 75), "   0.00") << "the echo in its field";
    EXPECT_EQ(cellsText(s, 24, 40, 52), "KURS  183.6  ") << "the typed .6 beside the echo";
    EXPECT_EQ(cellsText(s, 14, 40, 42), "(1)");
}

TEST_F(ProgramFlowTest, TheFormDrawnInPlaceDrawsTheFunctionKeyLineToo) {
    // The literal is split after \x14 because a hex escape takes in all hex digits that follow it:
    // \x1454 would be a single character.
    EXPECT_EQ(run("\x14"
                  "54\r0\r10\r0\r0\r1,5\r1\r"),
              62);
    const Surface& confirmation = snapshot(8);
    EXPECT_EQ(cellsText(confirmation, 30, 1, 9), "1       2");
    EXPECT_EQ(cellsText(confirmation, 30, 73, 74), "10");
    EXPECT_EQ(cellsText(confirmation, 27, 40, 52), "LÄNGE   1.00 ");
}

// The report starts from the bottom of the screen, so its line ends scroll the form: the line of
// mark 1 goes from row 14 to row 11, its placeholders still unfilled.
TEST_F(ProgramFlowTest, AStartLatitudeOf1E38OverflowsBeforeAnyMarkIsWritten) {
    platform.keyboardConsole = platform.screenConsole = true;
    platform.typeAfterDiscard({Key::character(' ')});
    EXPECT_EQ(run("1E38\r0\r10\r0\r0\r1\rj\r"), 6);
    const Surface& s = lastSnapshot();  // at the key prompt, three line ends later
    EXPECT_EQ(cellsText(s, 11, 40, 56), "(1)   __ °  __.__");
    EXPECT_EQ(cellsText(s, 27, 1, 39), "Overflow in module MOLVEKAN at address ");
    EXPECT_EQ(rowText(s, 28), std::string(80, ' '));
    EXPECT_EQ(cellsText(s, 29, 1, 31), "Hit any key to return to system");
}

// The pass stops between the two halves of mark 1. Output is still on row 14, so the report goes
// to row 15 and scrolls nothing, unlike an error raised before the first mark is written.
TEST_F(ProgramFlowTest, EachLatitudeIsWrittenBeforeItsLongitudeIsComputed) {
    platform.keyboardConsole = platform.screenConsole = true;
    platform.typeAfterDiscard({Key::character(' ')});
    EXPECT_EQ(run("54\r0\r10\r0\r90\r1E31\rj\r"), 5);
    const Surface& s = lastSnapshot();
    EXPECT_EQ(cellsText(s, 14, 45, 47), " %-") << "the latitude of mark 1, far too wide";
    EXPECT_EQ(cellsText(s, 14, 64, 66), "___") << "no longitude";
    EXPECT_EQ(cellsText(s, 15, 1, 40), "Illegal function call in module MOLVEKAN");
    EXPECT_EQ(cellsText(s, 17, 1, 31), "Hit any key to return to system");
}

// The j does not count as an answer, because the break comes before its Enter.
TEST_F(ProgramFlowTest, BreakAtTheConfirmationEndsWithStatusZero) {
    EXPECT_EQ(run(kFirstExample + "j\x03"), 0);
    EXPECT_EQ(platform.standardOutput, "*Break*");
}

// The stored values themselves, not the form's echo: the entered 54.5 degrees stay 54.5.
TEST_F(ProgramFlowTest, TheConfirmedPassHandsOverItsStoredMarksBeforeTheClosingPrompt) {
    EXPECT_EQ(run(std::string(kFirstExample) + "ja\r" + "54.5\r0\r10\r0\r0\r1\rj\r\r"), 0);
    ASSERT_EQ(port.handedOver.size(), 1u) << "nothing from the pass that was not confirmed";
    EXPECT_EQ(port.handedOver[0].snapshotsBefore, platform.snapshots.size() - 1) << "the closing prompt follows";
    const CourseMarks& marks = port.handedOver[0].marks;
    ASSERT_TRUE(marks.placed());
    EXPECT_EQ(marks.marks[0].name, "START");
    EXPECT_EQ(marks.marks[3].name, "MARK3");
    EXPECT_EQ(marks.marks[0].position.latitude.degrees, 54.5);
    EXPECT_EQ(marks.marks[0].position.latitude.minutes, 0);
    EXPECT_EQ(marks.marks[1].position.latitude.degrees, 54);
    // 54.5 degrees are 3270 minutes; the mile adds 1, and 3271 minutes are 54 degrees 31 minutes.
    EXPECT_EQ(marks.marks[1].position.latitude.minutes, 31.0f) << "54.5 degrees and one sea mile north";
    EXPECT_EQ(marks.course, 0);
    EXPECT_EQ(marks.legLength, 1);
    // A leg taken simply as one sea mile of 1852 metres would miss this by more than the
    // tolerance.
    EXPECT_NEAR(marks.loop[0].metres, 1855, 1) << "measured on the ellipsoid";
}

// 120 sea miles north are 2 degrees, so mark 1 comes to 89 + 2 = 91 degrees. The pass still ends
// with status 0 and hands its marks over once.
TEST_F(ProgramFlowTest, MarksBeyondThePoleAreHandedOverNamed) {
    EXPECT_EQ(run("89\r0\r10\r0\r0\r120\rj\r\r"), 0);
    ASSERT_EQ(port.handedOver.size(), 1u);
    EXPECT_EQ(port.handedOver[0].marks.beyondPole, 1u);
    EXPECT_EQ(cellsText(lastSnapshot(), 14, 40, 56), "(1)   91 °   0.00") << "the screen shows the marks as ever";
}

TEST_F(ProgramFlowTest, ARunThatEndsInTheResultsHandsNothingOver) {
    EXPECT_EQ(run("1E38\r0\r10\r0\r0\r1\rj\r"), 6);
    EXPECT_TRUE(port.handedOver.empty());
}

// The refused answer clears the screen for a second pass, yet row 30, blank there otherwise, keeps
// the key line that \x14 switched on.
TEST_F(ProgramFlowTest, TheFunctionKeyLineOutlivesThePass) {
    EXPECT_EQ(run("\x14" + kFirstExample + "n\r"), 62);
    const std::string bottom = rowText(lastSnapshot(), 30);
    EXPECT_EQ(bottom.substr(0, 10), "1       2 ");
    EXPECT_EQ(bottom.substr(72, 2), "10");
}

}  // namespace
}  // namespace molvekan::testing
