// The marks handed on for random entries, in the form's ranges and far beyond them: wherever the
// form shows a mark's degrees and minutes as digits (through the very templates that write them),
// the card gives that position to the hundredth of a minute, and every run whose marks all lie
// within the poles has a card, GPX and sentences, the others none. 100,000 entries through the
// calculator's own code in this process, and a smaller number through whole runs of the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <thread>

#include "calculator/course_handover.h"
#include "calculator/geometry.h"
#include "course/course_card.h"
#include "course/gpx_document.h"
#include "course/nmea_sentences.h"
#include "numbers/runtime_errors.h"
#include "numbers/single_arithmetic.h"
#include "numbers/templates.h"
#include "tests/support/form_positions.h"
#include "tests/support/program_runner.h"

namespace molvekan::testing {
namespace {

const std::chrono::sys_seconds kTime{std::chrono::seconds{1750000000}};

// The templates of the entry row (0) and of the result rows, as the form writes them.
constexpr std::array<const char*, 4> kStartTemplates{"  ##", "  ##.##", "  ###", "  ##.##"};
constexpr std::array<const char*, 4> kResultTemplates{" ##", " ###.##", " ###", " ###.##"};

struct Entries {
    MarkPosition start;
    CourseInput input;
};

float uniform(std::mt19937_64& random, double low, double high) {
    return static_cast<float>(std::uniform_real_distribution<double>(low, high)(random));
}

float hundredths(std::mt19937_64& random, double low, double high) {
    return static_cast<float>(std::round(std::uniform_real_distribution<double>(low, high)(random) * 100) / 100);
}

// Two in three as a race officer types them, the rest anything the form takes.
Entries randomEntries(std::mt19937_64& random) {
    if (random() % 3 != 0) {
        return {{std::round(uniform(random, -89.5, 89.5)), hundredths(random, 0, 60),
                 std::round(uniform(random, -179.5, 179.5)), hundredths(random, 0, 60)},
                {std::round(uniform(random, 0, 360)), hundredths(random, 0, 9.99)}};
    }
    const bool wholeDegrees = random() % 2 == 0;
    const float latitude = uniform(random, -100, 100);
    const float longitude = uniform(random, -1000, 1000);
    return {{wholeDegrees ? std::round(latitude) : latitude, uniform(random, -200, 200),
             wholeDegrees ? std::round(longitude) : longitude, uniform(random, -200, 200)},
            {uniform(random, -1000, 1000), uniform(random, 0, 500)}};
}

// The mark table, or nothing when the computation ends the run (an overflow far beyond the form).
std::optional<MarkTable> computedMarks(const Entries& entries) {
    try {
        return computeMarks(SingleArithmetic(), entries.start, entries.input);
    } catch (const RunTimeFault&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> shown(const char* numberTemplate, Single value) {
    return fieldHundredths(formatField(scanTemplate(numberTemplate), value));
}

// The card's lines that must be there: each axis of a mark whose degrees and minutes the form
// shows as digits; the start's only where its degrees are whole (the echo rounds others).
std::vector<std::string> expectedLines(const MarkTable& marks) {
    std::vector<std::string> lines;
    const char* const names[] = {"START", "MARK1", "MARK2", "MARK3"};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const auto& t = i == 0 ? kStartTemplates : kResultTemplates;
        const MarkPosition& m = marks[i];
        const auto latDegrees = shown(t[0], m.latitudeDegrees);
        const auto latMinutes = shown(t[1], m.latitudeMinutes);
        const auto lonDegrees = shown(t[2], m.longitudeDegrees);
        const auto lonMinutes = shown(t[3], m.longitudeMinutes);
        const std::string prefix = std::string("  ") + names[i] + "   ";
        if (latDegrees && latMinutes && std::floor(m.latitudeDegrees) == m.latitudeDegrees)
            lines.push_back(prefix + cardLatitudeText(*latDegrees * 60 + *latMinutes) + "   ");
        if (lonDegrees && lonMinutes && std::floor(m.longitudeDegrees) == m.longitudeDegrees)
            lines.push_back("   " + cardLongitudeText(normalisedLongitude(*lonDegrees * 60 + *lonMinutes)) + "\n");
    }
    return lines;
}

bool allWithinPoles(const MarkTable& marks) {
    for (const MarkPosition& m : marks) {
        if (std::fabs(static_cast<double>(m.latitudeDegrees) * 60 + m.latitudeMinutes) > 5400) return false;
    }
    return true;
}

// The 100,000 entries in shards of their own seeds, so that each shard is a test of its own and
// the sanitizer build runs them side by side within the test timeout.
constexpr int kShards = 20;
constexpr int kEntriesPerShard = 100000 / kShards;

class HandoverRandomTest : public ::testing::TestWithParam<int> {};

TEST_P(HandoverRandomTest, TheCardGivesTheFormsDigitsAndEveryPositionBetweenThePoles) {
    std::mt19937_64 random(20250614 + static_cast<unsigned>(GetParam()));
    int runs = 0;
    int ended = 0;
    int beyondPole = 0;
    long comparedAxes = 0;
    for (; runs < kEntriesPerShard; ++runs) {
        const Entries entries = randomEntries(random);
        const std::optional<MarkTable> marks = computedMarks(entries);
        if (!marks) {
            ++ended;
            continue;
        }
        const CourseMarks course = handedOverCourse(*marks, entries.input);
        ASSERT_EQ(course.placed(), allWithinPoles(*marks)) << runs;
        if (!course.placed()) {
            ++beyondPole;
            continue;
        }
        const std::string card = courseCard(course, std::nullopt, kTime);
        for (const std::string& line : expectedLines(*marks)) {
            ASSERT_NE(card.find(line), std::string::npos) << "run " << runs << ": " << line << "\n" << card;
            ++comparedAxes;
        }
        ASSERT_FALSE(gpxDocument(course, kTime).empty());
        ASSERT_FALSE(nmeaSentences(course).empty());
    }
    std::printf("%d runs: %d ended in a fault, %d with a mark beyond a pole, %ld axes compared with the form\n", runs,
                ended, beyondPole, comparedAxes);
    EXPECT_GT(comparedAxes, 4L * kEntriesPerShard) << "most entries show their marks as digits";
}

INSTANTIATE_TEST_SUITE_P(Shards, HandoverRandomTest, ::testing::Range(0, kShards));

// Shortest text that reads back as the same Single.
std::string typed(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

struct WholeRun {
    Entries entries;
    std::optional<MarkTable> marks;
    std::string card;
    std::map<std::string, ShownPosition> positions;
    std::vector<std::optional<ShownPosition>> shown;
    int exitStatus = 0;
};

WholeRun runWhole(const Entries& entries) {
    WholeRun run{entries, computedMarks(entries), "", {}, {}, 0};
    const MarkPosition& s = entries.start;
    std::string keys;
    for (const float value : {s.latitudeDegrees, s.latitudeMinutes, s.longitudeDegrees, s.longitudeMinutes,
                              entries.input.course, entries.input.legLength})
        keys += typed(value) + "\n";
    const ProgramRun program = runProgramHeadless(keys + "j\n\n", {{"MOLVEKAN_CARD", "-"}});
    run.exitStatus = program.exitStatus;
    run.card = program.standardOutput;
    run.positions = cardPositions(run.card);
    if (program.snapshotTexts.size() == 8) {
        for (const int row : kClosingMarkRows) run.shown.push_back(formPosition(program.row(8, row)));
    }
    return run;
}

TEST(HandoverWholeRunTest, WholeRunsOfTheProgramAgree) {
    constexpr int kRuns = 48;
    constexpr int kThreads = 4;
    std::mt19937_64 random(17);
    std::vector<Entries> entries;
    for (int i = 0; i < kRuns; ++i) entries.push_back(randomEntries(random));
    std::vector<WholeRun> runs(kRuns);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = t; i < kRuns; i += kThreads)
                runs[static_cast<std::size_t>(i)] = runWhole(entries[static_cast<std::size_t>(i)]);
        });
    }
    for (std::thread& worker : workers) worker.join();
    const char* const names[] = {"START", "MARK1", "MARK2", "MARK3"};
    for (const WholeRun& run : runs) {
        if (!run.marks) continue;  // the run ended in its fault
        SCOPED_TRACE(run.card);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.positions.size(), allWithinPoles(*run.marks) ? 4u : 0u);
        if (run.positions.size() != 4 || run.shown.size() != 4) continue;
        for (std::size_t i = 0; i < 4; ++i) {
            const MarkPosition& m = (*run.marks)[i];
            const bool whole = std::floor(m.latitudeDegrees) == m.latitudeDegrees &&
                               std::floor(m.longitudeDegrees) == m.longitudeDegrees;
            if (run.shown[i] && whole) {
                EXPECT_EQ(run.positions.at(names[i]), *run.shown[i]) << names[i];
            }
        }
    }
}

}  // namespace
}  // namespace molvekan::testing
