// `molvekan relay` against whole runs of the program, for a table of wind shifts round the world:
// a run writes its marks file; the relay lays that course again for a new course (and length); a
// whole headless run types the new entries. The relay's new positions are that run's form digits
// (its old ones the first run's), its card and marks file are that run's apart from the time, its
// moves agree with GeodSolve between the old and the new positions, and its course board shows the
// side and sign the table expects. Bad marks files and command lines end it with one line and
// status 2, writing nothing; a run-time error of the computation ends it as the run would end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>

#include "calculator/geometry.h"
#include "course/stored_position.h"
#include "numbers/number_conversion.h"
#include "numbers/single_arithmetic.h"
#include "tests/support/form_positions.h"
#include "tests/support/handed_on_files.h"
#include "tests/support/param_name.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

// Degrees added to a true bearing to get the magnetic one. It must agree with the "3.5W" that
// SetUp gives to both the whole run and the relay.
constexpr double kVariationWest = 3.5;

// Entries stay texts because they are typed as keys and passed on the command line as they stand.
// Their order is latitude degrees and minutes, longitude degrees and minutes, course, first leg;
// newEntries relies on the last two being at 4 and 5.
struct RelayCase {
    const char* name;
    std::array<const char*, 6> entries;  // the earlier pass, as typed
    const char* course;                  // the new course
    const char* length;                  // the new first leg, or null for the marks file's
    const char* turn;                    // the board's turn line begins so
    const char* lengthSign;              // the board's length line begins so
};

// The board shows the shorter way round: 0 to 340 is 20 degrees to port, and 350 to 10 is 20 to
// starboard across north. South and west carry the minus on the degrees and on the minutes alike,
// as in "-33", "-50".
const std::vector<RelayCase> kRelayCases{
    {"ZeroToTwenty", {"54", "0", "10", "0", "0", "1"}, "20", nullptr, "grünes Dreieck", "kein Zeichen"},
    {"ZeroToThreeForty", {"54", "0", "10", "0", "0", "1"}, "340", nullptr, "rotes Rechteck", "kein Zeichen"},
    {"SouthWestLonger", {"54", "30", "10", "45", "225", "0.8"}, "180", "1.0", "rotes Rechteck", "+"},
    {"AcrossNorth", {"54", "0", "10", "0", "350", "1"}, "10", nullptr, "grünes Dreieck", "kein Zeichen"},
    {"AcrossSouth", {"54", "0", "10", "0", "190", "1"}, "170", "0.8", "rotes Rechteck", "−"},
    {"Sydney", {"-33", "-50", "151", "15", "90", "1"}, "65", "1.2", "rotes Rechteck", "+"},
    {"Solent", {"50", "48", "-1", "-5", "225", "1"}, "245", nullptr, "grünes Dreieck", "kein Zeichen"},
    {"SanFrancisco", {"37", "49", "-122", "-25", "270", "1.5"}, "300", "1.2", "grünes Dreieck", "−"},
    {"AcrossTheDateLine", {"-17", "-45", "179", "58", "90", "4"}, "120", nullptr, "grünes Dreieck", "kein Zeichen"},
    {"UnderHalfADegree", {"54", "0", "10", "0", "0", "1"}, "0.4", nullptr, "kein Zeichen", "kein Zeichen"},
    // Decided on the texts, not on the binary values, which miss 180 and 0.5 by their last bits.
    {"HalfATurnOfOneDecimalCourses",
     {"54", "0", "10", "0", "18.3", "1"},
     "198.3",
     nullptr,
     "grünes Dreieck: 180.0° nach Steuerbord (beide Wege gleich lang)",
     "kein Zeichen"},
    {"HalfADegreeOfOneDecimalCourses",
     {"54", "0", "10", "0", "0.2", "1"},
     "0.7",
     nullptr,
     "grünes Dreieck: 0.5° nach Steuerbord",
     "kein Zeichen"},
    {"AThousandthLonger", {"-33", "-50", "151", "15", "90", "1"}, "90", "1.005", "kein Zeichen", "+ (länger: 1.005 sm"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const RelayCase& c, std::ostream* out) { *out << c.name; }

// One line for each entry, then "j" and an empty line to end the run. ZeroToTwenty gives
// "54\n0\n10\n0\n0\n1\nj\n\n", the same keys as the default of writtenMarksFile.
std::string keysOf(const std::array<const char*, 6>& entries) {
    std::string keys;
    for (const char* entry : entries) keys.append(entry).append("\n");
    return keys + "j\n\n";
}

// Puts the subcommand in front, so that callers list only what follows "molvekan relay".
ProgramRun relay(std::vector<std::string> arguments, std::map<std::string, std::string> environment = {}) {
    RunOptions options;
    arguments.insert(arguments.begin(), "relay");
    options.arguments = std::move(arguments);
    options.environment = std::move(environment);
    return runProgramWith("", options);
}

// The re-lay card's position lines: name -> (old, new), each as the card's latitude and longitude.
std::map<std::string, std::pair<std::string, std::string>> relayPositions(const std::string& card) {
    // Groups 2 and 3 are the old latitude and longitude, 4 and 5 the new ones. Groups 4 and 5 stay
    // unmatched on a row that ends in "bleibt", and the old position then stands for the new one
    // too.
    static const std::regex line(
        R"(  (START|MARK\d) +(\d\d° \d\d\.\d\d' [NS]) +(\d\d\d° \d\d\.\d\d' [EW]) +(?:bleibt|(\d\d° \d\d\.\d\d' [NS]) +(\d\d\d° \d\d\.\d\d' [EW])))");
    std::map<std::string, std::pair<std::string, std::string>> positions;
    std::stringstream lines(card);
    std::string text;
    std::smatch m;
    while (std::getline(lines, text)) {
        // The whole line has to match, which passes over headings and rows such as "START → MARK1"
        // that begin with a mark's name but hold no position.
        if (!std::regex_match(text, m, line)) continue;
        const std::string old = m[2].str() + "  " + m[3].str();
        positions[m[1]] = {old, m[4].matched ? m[4].str() + "  " + m[5].str() : old};
    }
    return positions;
}

// One row of the card's "Versetzen" section. Its column of sea miles is matched by the pattern but
// not kept, as the metres are the finer figure.
struct Move {
    std::string mark;
    double trueBearing;
    double magneticBearing;
    double metres;
};

std::vector<Move> moves(const std::string& card) {
    static const std::regex row(R"(  (MARK\d) +(\d\d\d\.\d)° +(\d\d\d\.\d)° +\d+\.\d\d +(\d+))");
    const std::size_t from = card.find("\nVersetzen");
    // Cuts out the section from its heading to the next empty line, so that rows of later sections
    // are not taken for moves. A card without the heading makes substr throw, which fails the
    // test.
    std::stringstream lines(card.substr(from, card.find("\n\n", from + 1) - from));
    std::vector<Move> found;
    std::string text;
    std::smatch m;
    while (std::getline(lines, text)) {
        if (std::regex_match(text, m, row)) found.push_back({m[1], std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return found;
}

// Returns the text after the label and its padding, or an empty string if there is no such line.
// The search starts at the "Kurstafel" heading because the entries at the top of the card have a
// line beginning with "Länge" too. The 3 steps over the newline and the two leading spaces.
std::string boardLine(const std::string& card, const std::string& label) {
    const std::size_t at = card.find("\n  " + label, card.find("\nKurstafel\n"));
    if (at == std::string::npos) return "";
    const std::size_t text = card.find_first_not_of(' ', at + 3 + label.size());
    return card.substr(text, card.find('\n', text) - text);
}

// The marks exactly as the program stores them for these entries (the calculator's own code), as
// decimal degrees with twelve decimals: (latitude, longitude) of START, MARK1, MARK2, MARK3.
std::vector<std::pair<std::string, std::string>> storedPositions(const std::array<const char*, 6>& entries) {
    // The entries go through the form's own conversion into Singles, so the marks computed from
    // them carry the same rounding as the program's.
    std::array<Single, 6> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = convertNumber(entries[i]).value;
    const MarkTable marks =
        computeMarks(SingleArithmetic(), {values[0], values[1], values[2], values[3]}, {values[4], values[5]});
    std::vector<std::pair<std::string, std::string>> positions;
    for (const MarkPosition& mark : marks) {
        char latitude[48];
        char longitude[48];
        // With six decimals a latitude may be off by 0.0000005 degrees, about 0.06 m. On a move of
        // 3 m that alone can turn the bearing by 1 degree, ten times what the test allows; twelve
        // decimals leave nothing that matters.
        std::snprintf(latitude, sizeof latitude, "%.12f", decimalDegrees({mark.latitudeDegrees, mark.latitudeMinutes}));
        // AcrossTheDateLine starts at 179° 58' and runs 4 sea miles east, so its stored degrees
        // and minutes add up to more than 180. The longitude is normalised before it goes to
        // GeodSolve.
        std::snprintf(longitude, sizeof longitude, "%.12f",
                      molvekan::normalisedLongitude(decimalDegrees({mark.longitudeDegrees, mark.longitudeMinutes})));
        positions.emplace_back(latitude, longitude);
    }
    return positions;
}

// The start is kept, as a relay lays the course again from the same START. A null length keeps the
// recorded first leg, as the command does without --length.
std::array<const char*, 6> newEntries(const RelayCase& c) {
    std::array<const char*, 6> entries = c.entries;
    entries[4] = c.course;
    if (c.length != nullptr) entries[5] = c.length;
    return entries;
}

// Each case gets three runs: the earlier pass that writes old.gpx, a whole run with the new
// entries that writes whole.gpx and whole.txt, and the relay that makes new.gpx and new.txt from
// old.gpx. The tests compare the third with the other two. SetUp repeats all of them for every
// test, in a scratch directory of its own.
class RelayCommandTest : public ::testing::TestWithParam<RelayCase> {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests may use whole_ and
    // card_ without checking that they were filled.
    void SetUp() override {
        const RelayCase& c = GetParam();
        // This has to come first, because the relay below reads the old.gpx it writes.
        const ProgramRun earlier = runProgramHeadless(keysOf(c.entries), {{"MOLVEKAN_MARKS", path("old.gpx")}});
        ASSERT_EQ(earlier.exitStatus, 0) << earlier.standardError;
        // The eighth snapshot is the screen on which kClosingMarkRows finds the marks; at() throws
        // if the run took fewer.
        earlierScreen_ = earlier.snapshotTexts.at(7);
        whole_.emplace(runProgramHeadless(keysOf(newEntries(c)), {{"MOLVEKAN_MARKS", path("whole.gpx")},
                                                                  {"MOLVEKAN_CARD", path("whole.txt")},
                                                                  {"MOLVEKAN_VARIATION", "3.5W"}}));
        ASSERT_EQ(whole_->exitStatus, 0) << whole_->standardError;
        // --from has its value as an argument of its own and the other options have theirs after
        // "=", so both spellings are used in each case.
        std::vector<std::string> arguments{"--from",
                                           path("old.gpx"),
                                           "--course=" + std::string(c.course),
                                           "--marks=" + path("new.gpx"),
                                           "--card=" + path("new.txt"),
                                           "--variation=3.5W"};
        // Left out for a null length, which makes the relay take the first leg from the marks
        // file.
        if (c.length != nullptr) arguments.push_back("--length=" + std::string(c.length));
        const ProgramRun relaid = relay(arguments);
        ASSERT_EQ(relaid.exitStatus, 0) << relaid.standardError;
        // A relay that succeeds says nothing on standard error, not even a warning.
        ASSERT_EQ(relaid.standardError, "");
        card_ = relaid.standardOutput;
    }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    ScratchDirectory dir_;
    std::string earlierScreen_;
    // Empty until SetUp has made the run.
    std::optional<ProgramRun> whole_;
    std::string card_;
};

// Rows count from 1: row 1 is the first line of the snapshot, and row 0 gives an empty string.
std::string screenRow(const std::string& snapshot, int row) {
    std::stringstream lines(snapshot);
    std::string line;
    for (int i = 0; i < row && std::getline(lines, line);) ++i;
    return line;
}

TEST_P(RelayCommandTest, TheNewPositionsAreTheFormDigitsOfAWholeRunWithTheNewEntries) {
    const auto positions = relayPositions(card_);
    ASSERT_EQ(positions.size(), 4u) << card_;
    const char* const names[] = {"START", "MARK1", "MARK2", "MARK3"};
    int compared = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int row = kClosingMarkRows[i];
        // The old position is held against the earlier run's screen and the new one against the
        // whole run's, both at the same row, since the two screens share one layout.
        for (const auto& [screen, position] : {std::pair{earlierScreen_, positions.at(names[i]).first},
                                               std::pair{whole_->snapshotTexts.at(7), positions.at(names[i]).second}}) {
            const auto shown = formPosition(screenRow(screen, row));
            // A position that the form does not show as digits cannot be compared and is passed
            // over. At most 4 marks on 2 screens, 8 positions, are counted, and the count goes to
            // the log.
            if (!shown) continue;
            EXPECT_EQ(position, cardPositionText(*shown)) << names[i] << "\n" << card_;
            ++compared;
        }
    }
    std::cout << compared << " of 8 positions shown as digits on the forms\n";
}

TEST_P(RelayCommandTest, WritesTheCardAndMarksFileOfAWholeRunWithTheNewEntries) {
    const auto relaidMarks = readFile(dir_ / "new.gpx");
    ASSERT_TRUE(relaidMarks.has_value());
    // The time of writing is taken out on both sides, because the two files come from separate
    // runs.
    EXPECT_EQ(withoutTime(*relaidMarks), withoutTime(readFile(dir_ / "whole.gpx").value_or("")));
    EXPECT_EQ(withoutTime(readFile(dir_ / "new.txt").value_or("")),
              withoutTime(readFile(dir_ / "whole.txt").value_or("")));
    // With --noout xmllint prints no document and only reports by its status whether the file is
    // well-formed XML.
    const ToolRun lint = runTool({"xmllint", "--noout", path("new.gpx")});
    EXPECT_EQ(lint.exitStatus, 0) << lint.standardError;
    EXPECT_EQ(gpxWaypoints(dir_ / "new.gpx", false).size(), 4u);
    // The new ranges from the start are the whole run's card's.
    const std::string wholeCard = readFile(dir_ / "whole.txt").value_or("");
    // The whole section, with its heading and up to the empty line, must stand in the relay's card
    // character for character.
    const std::size_t from = wholeCard.find("\nVom Start");
    ASSERT_NE(from, std::string::npos);
    EXPECT_NE(card_.find(wholeCard.substr(from, wholeCard.find("\n\n", from + 1) - from)), std::string::npos) << card_;
}

// Between the stored positions: those of the marks file, six decimals, are too coarse for the
// bearing of a move of a few metres.
TEST_P(RelayCommandTest, TheMovesAgreeWithGeodSolveBetweenTheOldAndNewPositions) {
    // Index 0 of both lists is START, which does not move, so move i belongs to position i + 1 and
    // three moves are expected.
    const auto before = storedPositions(GetParam().entries);
    const auto after = storedPositions(newEntries(GetParam()));
    const std::vector<Move> found = moves(card_);
    ASSERT_EQ(found.size(), 3u) << card_;
    std::vector<std::array<std::string, 4>> lines;
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].mark, "MARK" + std::to_string(i + 1));
        lines.push_back({before[i + 1].first, before[i + 1].second, after[i + 1].first, after[i + 1].second});
    }
    // All three lines go to GeodSolve in one call; the size is checked before the results are
    // taken by index.
    const std::vector<SolvedLine> solved = geodSolveInverse(lines);
    ASSERT_EQ(solved.size(), found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(found[i].mark);
        // The card gives whole metres and tenths of a degree, so rounding alone accounts for up to
        // 0.5 m and 0.05 degrees; the limits are twice that.
        EXPECT_LE(std::fabs(found[i].metres - solved[i].metres), 1.0);
        EXPECT_LE(angleApart(found[i].trueBearing, solved[i].azimuth), 0.1);
        // The sum may pass a full circle, as 358 + 3.5 = 361.5 against 001.5 on the card. Hence
        // angleApart and not a plain difference.
        EXPECT_LE(angleApart(found[i].magneticBearing, solved[i].azimuth + kVariationWest), 0.1);
    }
}

TEST_P(RelayCommandTest, TheCourseBoardShowsTheSideAndSignOfTheChange) {
    // rfind with position 0 looks only at the start, so this asks whether the line begins with the
    // expected text. What follows, such as the degrees, is free unless the case spells it out.
    EXPECT_EQ(boardLine(card_, "Kursänderung").rfind(GetParam().turn, 0), 0u) << card_;
    EXPECT_EQ(boardLine(card_, "Länge").rfind(GetParam().lengthSign, 0), 0u) << card_;
    // Drops the three digits of the bearing and requires the rest to be exactly "° mw", so nothing
    // may follow the unit when a variation is given.
    EXPECT_EQ(boardLine(card_, "Kurs zur Marke 1").substr(3), "° mw") << card_;
}

// These tests are registered under WindShifts/RelayCommandTest. The plain TEST(RelayCommandTest,
// ...) cases below form a suite of their own and do not go through the fixture's SetUp.
INSTANTIATE_TEST_SUITE_P(WindShifts, RelayCommandTest, ::testing::ValuesIn(kRelayCases), ParamName{});

// A marks file of a run, for the tests that relay it.
std::string writtenMarksFile(const ScratchDirectory& dir, const char* keys = "54\n0\n10\n0\n0\n1\nj\n\n") {
    // The file stays in the directory as marks.gpx, and its contents are returned for tests that
    // change them. EXPECT is used because ASSERT cannot return from a function with a value; after
    // a failed run the result may be empty.
    const ProgramRun run = runProgramHeadless(keys, {{"MOLVEKAN_MARKS", (dir / "marks.gpx").string()}});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    return readFile(dir / "marks.gpx").value_or("");
}

// The contents are made from a good marks file, so a case can change one thing and leave the rest
// valid. The problem is the text expected after the file's name.
struct BadFile {
    const char* name;
    std::string (*contents)(const std::string& own);  // null: no file at all
    const char* problem;
};

const std::vector<BadFile> kBadFiles{
    {"Missing", nullptr, "cannot be read: No such file or directory"},
    {"Empty", [](const std::string&) { return std::string(); }, "is empty"},
    {"NotXml", [](const std::string&) { return std::string("START 54 0 10 0\n"); },
     "is not XML (line 1: Start tag expected, '<' not found)"},
    {"AnotherProgramsGpx",
     [](const std::string& own) {
         // Only the creator changes and the record of the course stays whole, so the refusal can
         // come from nothing but the creator.
         return std::regex_replace(own, std::regex("creator=\"molvekan\""),
                                   "creator=\"GPSBabel - https://www.gpsbabel.org\"");
     },
     "was not written by molvekan (its creator is \"GPSBabel - https://www.gpsbabel.org\")"},
    {"NoStart",
     [](const std::string& own) { return std::regex_replace(own, std::regex("<molvekan:start [^>]*/>"), ""); },
     "has no START in the record of its course"},
    {"StartBeyondThePole",
     [](const std::string& own) {
         return std::regex_replace(own, std::regex("latitudeDegrees=\"54\""), "latitudeDegrees=\"91\"");
     },
     "has its START beyond the pole, at latitude 91\u00B0"},
    // Read as the form reads an entry: "0x10" is a 0 with something after it.
    {"CourseInHex",
     [](const std::string& own) { return std::regex_replace(own, std::regex("course=\"0\""), "course=\"0x10\""); },
     "its course's course is no number as the form takes it: \"0x10\""},
    {"TwoRecords",
     [](const std::string& own) {
         // [^]* also runs across line breaks, which a dot would not, so the whole record is caught
         // and written twice.
         return std::regex_replace(own, std::regex("(<molvekan:pass[^]*</molvekan:pass>)"), "$1$1");
     },
     "holds two records of its course, not one"},
    // Without --length the new first leg is the recorded one, and one of 0 sm lays no course.
    {"ARecordedLegOfNoLength",
     [](const std::string& own) { return std::regex_replace(own, std::regex("length=\"1\""), "length=\"0\""); },
     "its first leg of 0 sea miles is no leg to lay again: give one with --length"},
};

class BadMarksFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadMarksFileTest, IsOneLineNamingTheFileStatusTwoAndNothingWritten) {
    const ScratchDirectory dir;
    const std::string own = writtenMarksFile(dir);
    const std::string file = (dir / "bad.gpx").string();
    // A null function leaves the file out altogether, for the case of a missing file.
    if (GetParam().contents != nullptr) writeFile(file, GetParam().contents(own));
    // Taken after the bad file is written and before the relay runs. Three outputs are asked for
    // below, and any of them, or a temporary file left behind, would show as a new name.
    const std::set<std::string> before = dir.names();
    const ProgramRun run = relay({"--from", file, "--course", "20", "--marks", (dir / "new.gpx").string(), "--card",
                                  (dir / "new.txt").string(), "--nmea", (dir / "new.nmea").string()});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.standardError, "molvekan: relay: " + file + ": " + GetParam().problem + "\n");
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(dir.names(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, BadMarksFileTest, ::testing::ValuesIn(kBadFiles), ParamName{});

// The reader is a module beside the program; a program copied away from it says so of the file.
TEST(RelayCommandTest, WithoutItsReaderModuleTheFileCannotBeRead) {
    const ScratchDirectory dir;
    const std::string own = writtenMarksFile(dir);
    const std::filesystem::path alone = dir / "alone" / "molvekan";
    std::filesystem::create_directories(alone.parent_path());
    // Only the program itself is copied, into a folder with nothing else in it. The marks file is
    // a good one, so the missing reader is the sole reason to fail.
    std::filesystem::copy_file(MOLVEKAN_BINARY, alone);
    const std::string file = (dir / "marks.gpx").string();
    const ProcessResult run =
        runProcess({alone.string(), "relay", "--from", file, "--course", "20"}, "", environmentWith({}));
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.standardError, "molvekan: relay: " + file +
                                     ": cannot be read: the marks file reader molvekan-marks-reader.so is not "
                                     "installed beside the program\n");
    EXPECT_EQ(run.standardOutput, "");
}

// The marks file of another program is read by the same tools; gpsbabel's own GPX of the program's
// marks file is refused as written by gpsbabel.
TEST(RelayCommandTest, RefusesAMarksFileThatGpsbabelWroteFromTheProgramsOwn) {
    const ScratchDirectory dir;
    writtenMarksFile(dir);
    // Reads the program's file and writes it again as GPX 1.1, which puts gpsbabel's own name in
    // as the creator.
    const ToolRun converted = runTool({"gpsbabel", "-i", "gpx", "-f", (dir / "marks.gpx").string(), "-o",
                                       "gpx,gpxver=1.1", "-F", (dir / "copy.gpx").string()});
    ASSERT_EQ(converted.exitStatus, 0) << converted.standardError;
    const ProgramRun run = relay({"--from", (dir / "copy.gpx").string(), "--course", "20"});
    EXPECT_EQ(run.exitStatus, 2);
    // Only the beginning of the creator is compared, since what follows the name depends on the
    // gpsbabel that is installed.
    EXPECT_NE(run.standardError.find(": was not written by molvekan (its creator is \"GPSBabel"), std::string::npos)
        << run.standardError;
}

// The computation fails as a run with the same entries fails: the same report, in one line, and
// the run-time error's status; nothing is written. A course so large that its sine is refused,
// and a start (in a marks file made by hand) whose longitude in minutes is beyond any Single.
struct FailingRelay {
    const char* wholeRun;        // the keys of a whole run with the new entries
    const char* startLongitude;  // the marks file's start longitude degrees
    const char* course;
    int exitStatus;
    const char* message;
};

class FailingRelayTest : public ::testing::TestWithParam<FailingRelay> {};

TEST_P(FailingRelayTest, EndsAsAWholeRunWithTheseEntriesEnds) {
    const ScratchDirectory dir;
    const std::string own = writtenMarksFile(dir);
    // Replaces the good file by one whose start longitude is the case's. With "10" it stays as it
    // was, and the fault then comes from the course alone.
    writeFile(dir / "marks.gpx",
              std::regex_replace(own, std::regex("longitudeDegrees=\"10\""),
                                 std::string("longitudeDegrees=\"") + GetParam().startLongitude + "\""));
    const ProgramRun whole = runProgramHeadless(GetParam().wholeRun);
    ASSERT_EQ(whole.exitStatus, GetParam().exitStatus);
    const std::set<std::string> before = dir.names();
    const ProgramRun run = relay(
        {"--from", (dir / "marks.gpx").string(), "--course", GetParam().course, "--marks", (dir / "new.gpx").string()});
    EXPECT_EQ(run.exitStatus, GetParam().exitStatus);
    // The whole run breaks its report over lines on standard output, while the relay gives it as
    // one line. Taking out the newlines makes the two comparable, address included.
    std::string report = whole.standardOutput;
    report.erase(std::remove(report.begin(), report.end(), '\n'), report.end());
    EXPECT_EQ(report.rfind(std::string(GetParam().message) + " in module MOLVEKAN at address ", 0), 0u) << report;
    EXPECT_EQ(run.standardError, "molvekan: relay: " + report + "\n");
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(dir.names(), before);
}

// In the second case 6e36 degrees are 3.6e38 minutes, more than the largest Single of about
// 3.4e38, hence the overflow. The whole run types "6e36" and the marks file holds "6e+36", the
// same number.
INSTANTIATE_TEST_SUITE_P(Faults, FailingRelayTest,
                         ::testing::Values(FailingRelay{"54\n0\n10\n0\n2e11\n1\nj\n\n", "10", "2e11", 5,
                                                        "Illegal function call"},
                                           FailingRelay{"54\n0\n6e36\n0\n20\n1\nj\n\n", "6e+36", "20", 6, "Overflow"}));

// The earlier leg of 1 sea mile ends at 89° 51' and is written as usual. With 20 miles due north
// MARK1 comes to 89° 70', which is 90.1667 degrees. The status is 1 and not 2, because the file
// and the command line are in order and only the result cannot be written.
TEST(RelayCommandTest, AMarkBeyondThePoleWritesNothingAndFails) {
    const ScratchDirectory dir;
    writtenMarksFile(dir, "89\n50\n10\n0\n0\n1\nj\n\n");
    const std::set<std::string> before = dir.names();
    const ProgramRun run = relay({"--from", (dir / "marks.gpx").string(), "--course", "0", "--length", "20", "--marks",
                                  (dir / "new.gpx").string()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardError,
              "molvekan: relay: nothing written: MARK1 lies beyond the pole, at latitude 90.1667\u00B0\n");
    EXPECT_EQ(dir.names(), before);
}

TEST(RelayCommandTest, WritesTheNewMarksOverTheOldFileAndSaysWhenAnOutputFails) {
    const ScratchDirectory dir;
    writtenMarksFile(dir);
    const std::string file = (dir / "marks.gpx").string();
    // Input and output are the same file, so the old marks must be read in full before the new
    // ones replace them. The second relay proves that they were replaced: from 20 to 20 degrees
    // the board has no sign to show.
    const ProgramRun first = relay({"--from", file, "--course", "20", "--marks", file});
    ASSERT_EQ(first.exitStatus, 0) << first.standardError;
    // The folder "no" does not exist, so the card file cannot be made. The card still comes on
    // standard output, and the failure shows in the status and on standard error.
    const ProgramRun second = relay({"--from", file, "--course", "20", "--card", (dir / "no/card.txt").string()});
    EXPECT_EQ(boardLine(second.standardOutput, "Kursänderung").rfind("kein Zeichen", 0), 0u)
        << "the file now holds the course of 20 degrees\n"
        << second.standardOutput;
    EXPECT_EQ(second.exitStatus, 1);
    EXPECT_EQ(second.standardError,
              "molvekan: --card: no card written: cannot create a file in its folder: No such file or directory\n");
}

struct RelayUsage {
    std::vector<std::string> arguments;
    const char* line;
};

class RelayUsageTest : public ::testing::TestWithParam<RelayUsage> {};

// No test here makes m.gpx, yet none of the expected lines complains of it: the command line is
// checked before the marks file is opened.
TEST_P(RelayUsageTest, IsOneLineWithTheHintAndStatusTwo) {
    const ProgramRun run = relay(GetParam().arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.standardError, std::string("molvekan: relay: ") + GetParam().line + " (see molvekan relay --help)\n");
}

// A decimal comma is refused, as are lengths of 0 or less. An option given twice is an error and
// not a case of the last one winning, even when the two are spelled differently, as "--course=20"
// and "--course 30".
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RelayUsageTest,
    ::testing::Values(
        RelayUsage{{}, "needs --from=MARKS.gpx and --course=DEGREES"},
        RelayUsage{{"--from=m.gpx"}, "needs --from=MARKS.gpx and --course=DEGREES"},
        RelayUsage{{"--course=20"}, "needs --from=MARKS.gpx and --course=DEGREES"},
        RelayUsage{{"--from=m.gpx", "--course=abc"}, "--course must be a number as the form takes it, not \"abc\""},
        RelayUsage{{"--from=m.gpx", "--course=20", "--length=1,2"},
                   "--length must be a number as the form takes it, not \"1,2\""},
        RelayUsage{{"--from=m.gpx", "--course="}, "--course needs a value"},
        RelayUsage{{"--from=m.gpx", "--course=20", "--display=headless"}, "unknown option --display"},
        RelayUsage{{"--from=m.gpx", "--course=20", "--variation=3X"},
                   "--variation must be a variation such as 3.5W, 12E or -3.5 (degrees, west negative), "
                   "not \"3X\""},
        RelayUsage{{"--from=m.gpx", "--course=20", "m2.gpx"}, "unexpected argument \"m2.gpx\""},
        RelayUsage{{"--from=m.gpx", "--course=20", "--length=0"}, "--length must be more than 0 sea miles, not \"0\""},
        RelayUsage{{"--from=m.gpx", "--course=20", "--length=-1.2"},
                   "--length must be more than 0 sea miles, not \"-1.2\""},
        RelayUsage{{"--from=m.gpx", "--course=20", "--course", "30"}, "option --course given twice"},
        RelayUsage{{"--from=m.gpx", "--from=n.gpx", "--course=20"}, "option --from given twice"},
        RelayUsage{{"--from=m.gpx", "--course=20", "--card=a.txt", "--card=b.txt"}, "option --card given twice"}));

TEST(RelayCommandTest, HelpNamesItsOptionsAndTheOutputsSettings) {
    const ProgramRun run = relay({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
    for (const char* named :
         {"--from=MARKS.gpx", "--course=DEGREES", "--length=SEA_MILES", "--card=FILE", "MOLVEKAN_CARD", "--marks=FILE",
          "--nmea=TARGET", "--nmea-baud=RATE", "--variation=DEGREES"})
        EXPECT_NE(run.standardOutput.find(named), std::string::npos) << named;
    // The relay refuses --display as an unknown option, so its help must not offer it.
    EXPECT_EQ(run.standardOutput.find("--display"), std::string::npos);
}

}  // namespace
}  // namespace molvekan::testing
