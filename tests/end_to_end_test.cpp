// The built program run headless as a script would run it: keys on standard input, snapshots
// written through MOLVEKAN_SNAPSHOT, the report on standard output and the exit status.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/program_runner.h"
#include "tests/support/report_text.h"
#include "tests/support/scrolling_runs.h"
#include "tests/support/test_text.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

const WorkedExample& kFirst = kWorkedExamples[0];
const std::string kFirstExample = typedEntries(kFirst, "\n");

std::string golden(const std::string& name) {
    return readFile(std::string(MOLVEKAN_SOURCE_DIR) + "/tests/golden/" + name).value_or("(missing golden file)");
}

// Columns 40..80 of a row of a text snapshot.
std::string formPart(const std::string& row) { return fromColumn(row, 40); }

// A result row as formPart reads it: the mark's figures and the blank in column 80.
std::string markPart(int label, const MarkText& mark) { return markRow(label, mark) + " "; }

TEST(EndToEndTest, TheFirstWorkedExampleMatchesItsGoldenScreen) {
    const ProgramRun run = runProgramHeadless(kFirstExample + "j\n\n");
    EXPECT_EQ(run.exitStatus, 0);
    ASSERT_EQ(run.snapshotTexts.size(), 8u);
    EXPECT_EQ(formPart(run.row(8, 14)), markPart(1, kFirst.marks[0]));
    EXPECT_EQ(run.snapshotTexts.back(), golden("worked_example_1.txt"));
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_TRUE(std::filesystem::exists(run.snapshotDirectory / "s0008.png"));
}

// Each worked example typed with another line end and another form of the answer.
struct ExampleRun {
    const WorkedExample& example;
    const char* lineEnd;
    const char* answer;
};

void PrintTo(const ExampleRun& run, std::ostream* out) { *out << run.example.name; }

class WorkedExampleRunTest : public ::testing::TestWithParam<ExampleRun> {};

TEST_P(WorkedExampleRunTest, GivesItsMarksOnRows14To18) {
    const ExampleRun& e = GetParam();
    const ProgramRun run = runProgramHeadless(typedEntries(e.example, e.lineEnd) + e.answer + e.lineEnd + e.lineEnd);
    EXPECT_EQ(run.exitStatus, 0);
    ASSERT_EQ(run.snapshotTexts.size(), 8u);
    for (int mark = 1; mark <= 3; ++mark) {
        EXPECT_EQ(formPart(run.row(8, 12 + 2 * mark)),
                  markPart(mark, e.example.marks[static_cast<std::size_t>(mark - 1)]));
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleRunTest,
                         ::testing::Values(ExampleRun{kWorkedExamples[0], "\n", "j"},
                                           ExampleRun{kWorkedExamples[1], "\r\n", "J"},
                                           ExampleRun{kWorkedExamples[2], "\r", "j"}),
                         [](const auto& test) { return std::string(test.param.example.name); });

TEST(EndToEndTest, AnotherAnswerStartsASecondPass) {
    const ProgramRun run = runProgramHeadless(kFirstExample + "ja\n" + kFirstExample + "j\n\n");
    EXPECT_EQ(run.exitStatus, 0);
    ASSERT_EQ(run.snapshotTexts.size(), 15u);
    EXPECT_EQ(formPart(run.row(8, 23)), "(0) ? __ °  __.__ ' N   ___ °  __.__ ' E ") << "the second pass starts clean";
    EXPECT_EQ(formPart(run.row(15, 14)), markPart(1, kFirst.marks[0]));
}

std::string snapshotPicture(const ProgramRun& run, std::size_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "s%04zu.png", number);
    return readFile(run.snapshotDirectory / name).value_or("(no " + std::string(name) + ")");
}

class ScrollingRunTest : public ::testing::TestWithParam<ScrollingRun> {};

// Once the form is drawn in place again nothing of the refusals is left: picture and text of
// every later prompt are those of the run without them, and the marks stand beside their labels.
TEST_P(ScrollingRunTest, FromTheFormDrawnInPlaceOnEachPromptShowsWhatTheCleanRunShows) {
    const ScrollingRun& scrolling = GetParam();
    const ProgramRun run = runProgramHeadless(joinedLines(scrolling.lines));
    const ProgramRun clean = runProgramHeadless(joinedLines(scrolling.cleanLines()));
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    ASSERT_EQ(clean.exitStatus, 0);
    ASSERT_EQ(run.snapshotTexts.size(), scrolling.cleanPrompt.size());
    for (std::size_t n = 1; n <= run.snapshotTexts.size(); ++n) {
        const auto cleanPrompt = static_cast<std::size_t>(scrolling.cleanPrompt[n - 1]);
        if (cleanPrompt == 0) {
            EXPECT_EQ(run.row(n, 28).substr(0, 15), "Redo from start") << "prompt " << n;
            EXPECT_EQ(run.row(n, 29).substr(0, 3), "?  ") << "prompt " << n;
            continue;
        }
        EXPECT_EQ(run.snapshotTexts[n - 1], clean.snapshotTexts[cleanPrompt - 1]) << "prompt " << n;
        EXPECT_TRUE(snapshotPicture(run, n) == snapshotPicture(clean, cleanPrompt)) << "picture of prompt " << n;
    }
    const std::size_t closing = run.snapshotTexts.size();
    for (int mark = 1; mark <= 3; ++mark) {
        EXPECT_EQ(formPart(run.row(closing, 12 + 2 * mark)),
                  markPart(mark, scrolling.example->marks[static_cast<std::size_t>(mark - 1)]));
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, ScrollingRunTest, ::testing::ValuesIn(kScrollingRuns),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(EndToEndTest, AnEnormousStartLatitudeEndsWithOverflowAndStatusSix) {
    const ProgramRun run = runProgramHeadless("1E38\n0\n10\n0\n0\n1\nj\n\n");
    EXPECT_EQ(run.exitStatus, 6);
    EXPECT_TRUE(isReportOutput(run.standardOutput, "Overflow")) << run.standardOutput;
    EXPECT_EQ(run.snapshotTexts.size(), 7u) << "no key prompt when input and output are redirected";
}

TEST(EndToEndTest, CtrlCAtTheConfirmationIsABreakWithStatusZero) {
    const ProgramRun run = runProgramHeadless(kFirstExample + "j\x03");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, "*Break*");
}

TEST(EndToEndTest, TheEndOfTheInputIsInputPastEndOfFileWithStatus62) {
    const ProgramRun run = runProgramHeadless("54\n0\n");
    EXPECT_EQ(run.exitStatus, 62);
    EXPECT_NE(run.standardOutput.find("Input past end of file in module MOLVEKAN at address "), std::string::npos);
    ASSERT_EQ(run.snapshotTexts.size(), 3u);
    EXPECT_EQ(formPart(run.row(3, 23)), "(0)   54 °   0.00 ' N ? ___ °  __.__ ' E ");
}

// Bytes typed for the start latitude that all come to the entry 54.
struct TypedLine {
    const char* what;
    const char* bytes;
};

class TypedLineTest : public ::testing::TestWithParam<TypedLine> {};

TEST_P(TypedLineTest, IsTheEntry54) {
    const ProgramRun run = runProgramHeadless(GetParam().bytes);
    EXPECT_EQ(run.exitStatus, 62);
    ASSERT_GE(run.snapshotTexts.size(), 2u);
    EXPECT_EQ(formPart(run.row(2, 23)).substr(0, 8), "(0)   54");
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedLineTest,
                         ::testing::Values(
                             // "5x", Left, Del (ESC [ 3 ~), then "4" and an Enter: the x is gone.
                             TypedLine{"EscapeSequencesArriveAsKeys", "5x\x1b[D\x1b[3~4\n"},
                             // 9, 9, Esc (which clears the line), 5, 4: a script has no timing that would make ESC 5
                             // Alt-5, as a terminal's keyboard does.
                             TypedLine{"EscBeforeADigitIsEscAndThenTheDigit",
                                       "99\x1b"
                                       "54\n"},
                             // The note (byte 13) is no Enter, the section sign (byte 21) clears nothing, the heart
                             // (byte 3) breaks nothing: the line stays "54" until the real Enter.
                             TypedLine{"CharactersBelowByte32AreNotTheirControlKeys",
                                       "5\xe2\x99\xaa\xc2\xa7\xe2\x99\xa5"
                                       "4\n"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(EndToEndTest, AMissingFontIsAStartUpFailureThatNamesThePackage) {
    const ProgramRun run = runProgramHeadless("", {{"MOLVEKAN_FONT", "/nonexistent/font.psf.gz"}});
    EXPECT_EQ(run.exitStatus, 255);
    EXPECT_NE(run.standardError.find("/nonexistent/font.psf.gz"), std::string::npos) << run.standardError;
}

}  // namespace
}  // namespace molvekan::testing
