// Fixes in from a GPS, through each way a boat has one: a serial line (socat's pseudo-terminal
// pair), UDP on 127.0.0.1 and gpsd (gpsfake over a log); the logs hold noise, void fixes, bad
// checksums and sentences too long among the good fixes, in every hemisphere and across 180°. The
// start typed from the GPS is the mean of the good fixes (CartConvert's, on the ellipsoid), and
// `molvekan check` agrees with GeodSolve's inverse from a typed position and from fixes. What
// fails (nothing arriving, a line pulled away, gpsd closing) is one line and status 1, with
// nothing written.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/support/gps_feeds.h"
#include "tests/support/handed_on_files.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/serial_pair.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

// Course 0, 1 sm, confirmed: the start's four entries are the program's own.
const std::string kCourseKeys = "0\n1\nj\n\n";

// Plays `keys` into a run that takes its start from the GPS at `target`. The four start entries
// are not among the keys, so these begin with the course. `more` carries options that differ from
// the defaults below.
ProgramRun runWithGps(const std::string& keys, const std::string& target, const std::filesystem::path& dir,
                      const std::vector<std::string>& more = {}) {
    RunOptions options;
    // Both files go into `dir`, where the tests of a good run read them and the tests of a failed
    // run check that they are absent.
    options.arguments = {"--gps=" + target,
                         "--start-from-gps",
                         "--fixes=5",
                         "--gps-wait=20",
                         "--marks=" + (dir / "m.gpx").string(),
                         "--card=" + (dir / "card.txt").string()};
    // The extra options come after the defaults because a repeated option has to win:
    // --gps-wait=0.5 given here replaces the 20 s above, and the expected message then names 0.5
    // s.
    options.arguments.insert(options.arguments.end(), more.begin(), more.end());
    return runProgramWith(keys, options);
}

// "Start aus GPS: 5 Fixe, 95 % innerhalb N m" with N the farthest fix from the mean, rounded up.
void expectCardNote(const std::filesystem::path& dir, const std::vector<LoggedFix>& fixes, const LoggedFix& mean) {
    // One problem per fix, from the mean to that fix, so that a single run of GeodSolve measures
    // all the distances.
    std::vector<std::array<std::string, 4>> lines;
    for (const LoggedFix& fix : fixes) {
        lines.push_back(
            {exactText(mean.latitude), exactText(mean.longitude), exactText(fix.latitude), exactText(fix.longitude)});
    }
    // Four fixes of five are only 80 %, so a radius that holds 95 % has to reach the farthest one.
    // That is why the maximum is the expected value here, which would not hold for a much larger
    // count.
    double farthest = 0;
    for (const SolvedLine& line : geodSolveInverse(lines)) farthest = std::max(farthest, line.metres);
    // A missing card becomes an empty text, so the search below fails and prints what was there.
    const std::string card = readFile(dir / "card.txt").value_or("");
    // The line ends on both sides make this a whole line of the card, and the scatter is rounded
    // up to whole metres: 2.1 becomes 3.
    EXPECT_NE(card.find("\n  Start aus GPS: 5 Fixe, 95 % innerhalb " +
                        std::to_string(static_cast<int>(std::ceil(farthest))) + " m\n"),
              std::string::npos)
        << card;
}

// The whole way through a serial line: the status line, the start in the marks file, the note on
// the card and the typed entries on the screen are each checked against the same five fixes.
TEST(GpsInputTest, ASerialLineGivesTheStartFromTheMeanOfItsGoodFixes) {
    const ScratchDirectory dir;
    // Declared before the feed, so that it is destroyed after it: the feed writes to the far end
    // of this pair for as long as it lives.
    const SerialPair pair(dir);
    // As many fixes as --fixes asks for. The feed repeats its log, so five good fixes in a row
    // hold each of these once wherever in the log the program starts to listen, and the mean is
    // the same.
    const std::vector<LoggedFix> fixes = scatteredFixes({-33.8416667, 151.2502}, 5);
    const CyclicFeed feed(nmeaLog(fixes), pair.farEnd());
    const ProgramRun run = runWithGps(kCourseKeys, pair.line().string(), dir.path(), {"--gps-baud=9600"});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    // The number of rejected sentences is left open because it depends on where in the log the
    // reading began. The match covers the whole error output, so a second line would fail.
    EXPECT_TRUE(std::regex_match(run.standardError, std::regex("GPS: 5/5 Fixe, \\d+ verworfen\n")))
        << run.standardError;
    const LoggedFix mean = geocentricMean(fixes);
    expectStartAt(readFile(dir / "m.gpx").value_or(""), mean);
    expectCardNote(dir.path(), fixes, mean);
    // Typed as keys: each entry is asked for and echoed as if the officer typed it.
    ASSERT_EQ(run.snapshotTexts.size(), 8u);
    // South of the equator both entries are negative: -33.8416667 is 33 degrees and 50.5 minutes,
    // shown as -33 and -50.50. The percent signs belong to the text searched for. The 5 picks the
    // snapshot and the 23 the row.
    EXPECT_NE(run.row(5, 23).find("%-33  %-50.50"), std::string::npos) << run.row(5, 23);
}

// The officer answers n to the first pass, and the second pass has to get the same start without a
// new entry by hand.
TEST(GpsInputTest, UdpGivesTheStartAcross180AndADeclinedPassTypesItAgain) {
    const ScratchDirectory dir;
    // The number is chosen first because the feed and the program's --gps target have to name the
    // same port.
    const int port = freePort(SOCK_DGRAM);
    // 0.00001 degrees are about 1 m at this latitude, so the scatter puts fixes on both sides of
    // 180. A plain average of 179.99999 and -179.99999 would be 0, half the world away; the mean
    // has to be taken in space.
    const std::vector<LoggedFix> fixes = scatteredFixes({-17.7500001, 179.99999}, 5);
    const CyclicFeed feed(nmeaLog(fixes), port);
    // The first three keys are course 0, length 1 and the refusal; kCourseKeys then gives the same
    // course again and confirms it.
    const ProgramRun run = runWithGps("0\n1\nn\n" + kCourseKeys, "udp:" + std::to_string(port), dir.path());
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    const LoggedFix mean = geocentricMean(fixes);
    expectStartAt(readFile(dir / "m.gpx").value_or(""), mean);
    expectCardNote(dir.path(), fixes, mean);
    // Two passes of seven prompts and the closing one; the second typed the start as the first.
    ASSERT_EQ(run.snapshotTexts.size(), 15u);
    // A pass has seven prompts, so snapshot 12 is the same prompt in the second pass as snapshot 5
    // in the first.
    EXPECT_EQ(run.row(5, 23), run.row(12, 23));
}

// Here the program reads gpsd's reports instead of the sentences themselves, and the result still
// has to be the mean of the logged fixes.
TEST(GpsInputTest, GpsdGivesTheStartFromItsReportsOfTheLog) {
    const ScratchDirectory dir;
    const std::vector<LoggedFix> fixes = scatteredFixes({54.0166667, 10.0016667}, 5);
    std::string log;
    // Nothing is put between the sentences, so their line ends have to be part of them.
    for (const std::string& sentence : nmeaLog(fixes)) log += sentence;
    writeFile(dir / "receiver.log", log);
    // A stream port, as gpsd serves its clients over TCP, where the UDP test asks for a datagram
    // port.
    const int port = freePort(SOCK_STREAM);
    const GpsFake gpsfake(dir / "receiver.log", port);
    const ProgramRun run = runWithGps(kCourseKeys, "gpsd:127.0.0.1:" + std::to_string(port), dir.path());
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    const LoggedFix mean = geocentricMean(fixes);
    expectStartAt(readFile(dir / "m.gpx").value_or(""), mean);
    expectCardNote(dir.path(), fixes, mean);
}

// The check's line, split into what GeodSolve gives too.
struct CheckedLine {
    std::string mark;
    // Whole metres, as the line prints them, which is why the comparison with GeodSolve needs a
    // tolerance.
    double metres = 0;
    double bearing = 0;  // from where it should lie to where it lies
    double move = 0;     // from where it lies back
};

// Reads the output of `molvekan check` line by line. A line that does not fit the pattern fails
// the test and is left out of the result, so a caller that goes on to index the result checks its
// size first.
std::vector<CheckedLine> checkedLines(const std::string& output) {
    // The \\2 demands that the distance to move is the same number as the distance off. The
    // pattern knows true bearings only; a line with a magnetic one has to have it taken out first.
    static const std::regex line(
        "(\\w+) liegt (\\d+) m in (\\d{3})\u00B0 vom Soll: \\2 m nach (\\d{3})\u00B0 \\(rw\\) versetzen, "
        "(innerhalb|au\u00DFerhalb) [\\d.]+ m \\(Soll [^,]+, Ist [^)]+\\)");
    std::vector<CheckedLine> lines;
    std::stringstream stream(output);
    std::string text;
    while (std::getline(stream, text)) {
        std::smatch m;
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT, and
        // because the remaining lines are still worth reading.
        EXPECT_TRUE(std::regex_match(text, m, line)) << text;
        // A failed match leaves `m` empty, and its groups would give std::stod nothing to convert.
        if (!m.empty()) lines.push_back({m[1], std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return lines;
}

// The mark's position in the marks file (six decimals: within 0.1 m of where the program has it).
std::pair<std::string, std::string> markInFile(const std::filesystem::path& marks, const std::string& name) {
    return gpxWaypoints(marks, false)[name];
}

// What GeodSolve says of a mark that lies at `at`: within the rounding of the line, and of the
// marks file's six decimals.
void expectAgreesWithGeodSolve(const CheckedLine& line, const std::filesystem::path& marks, const LoggedFix& at) {
    // The coordinates stay the text of the file, so GeodSolve gets the digits that were written
    // and no second rounding comes in.
    const auto [latitude, longitude] = markInFile(marks, line.mark);
    // Two problems, there and back. The bearing back is measured at the other end, where north
    // points slightly differently, so it is solved for itself and not taken as the first plus 180.
    const std::vector<SolvedLine> solved =
        geodSolveInverse({{latitude, longitude, exactText(at.latitude), exactText(at.longitude)},
                          {exactText(at.latitude), exactText(at.longitude), latitude, longitude}});
    // ASSERT, since the lines below index both answers.
    ASSERT_EQ(solved.size(), 2u);
    // Rounding to whole metres accounts for 0.5, and the six decimals of the marks file for about
    // 0.1 more.
    EXPECT_NEAR(line.metres, solved[0].metres, 0.6) << line.mark;
    // Compared as angles on the circle: 359.7 printed as 000 is 0.3 off, while a subtraction would
    // give 359.7. Of the 0.6, half a degree is the rounding to whole degrees.
    EXPECT_LE(angleApart(line.bearing, solved[0].azimuth), 0.6) << line.mark;
    EXPECT_LE(angleApart(line.move, solved[1].azimuth), 0.6) << line.mark;
}

// Makes a marks file with an ordinary run in which the start is typed as well. The file name is
// fixed, so a second call in the same directory replaces the marks of the first.
std::filesystem::path marksOf(const ScratchDirectory& dir, const std::string& keys) {
    RunOptions options;
    options.arguments = {"--marks=" + (dir / "marks.gpx").string()};
    const ProgramRun run = runProgramWith(keys, options);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    return dir / "marks.gpx";
}

// Runs the program's check mode, with no keys to type. The word check has to stand before the
// options.
ProgramRun check(const std::vector<std::string>& arguments) {
    RunOptions options;
    options.arguments = {"check"};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    return runProgramWith("", options);
}

TEST(GpsInputTest, CheckOfATypedPositionAgreesWithGeodSolve) {
    const ScratchDirectory dir;
    // Each case types a course, then asks about a position near one of its marks. `position` is
    // the same place as `at`, worked out apart from the program's own reading of the text, so a
    // misread hemisphere or minute shows up as a distance.
    const struct {
        // The four start entries, the course, the length, the confirmation and the key for the
        // closing prompt.
        const char* keys;
        const char* at;
        const char* mark;
        // Decimal degrees, negative in the south and west: 54 01.05 N is 54 + 1.05 / 60 = 54.0175.
        LoggedFix position;
    } cases[] = {
        {"54\n0\n10\n0\n0\n1\nj\n\n", "54 01.05 N 010 00.12 E", "MARK1", {54 + 1.05 / 60, 10 + 0.12 / 60}},
        {"50\n48\n-1\n-5\n225\n1\nj\n\n", "50\u00B048.1'n 1\u00B05.3'w", "START", {50 + 48.1 / 60, -(1 + 5.3 / 60)}},
        {"-33\n-50\n151\n15\n135\n0.8\nj\n\n", "-33.84, 151.26", "MARK3", {-33.84, 151.26}},
        {"-17\n-45\n179\n59.9\n90\n1\nj\n\n", "17 44.9 S 179 59.5 W", "MARK2", {-(17 + 44.9 / 60), -(179 + 59.5 / 60)}},
    };
    // The last case crosses 180: its start lies at 179 59.9 E and the checked position at 179 59.5
    // W, which are 0.6 minutes apart and not almost 360 degrees.
    for (const auto& c : cases) {
        const auto marks = marksOf(dir, c.keys);
        const ProgramRun run = check({"--from=" + marks.string(), std::string("--at=") + c.at,
                                      "--mark=" + std::string(c.mark), "--tolerance=50"});
        // Lying outside the tolerance is an answer and not a failure. The first position is 0.05
        // minutes of latitude, about 93 m, north of MARK1, beyond the 50 m allowed, and the status
        // is still 0.
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(run.standardError, "");
        const std::vector<CheckedLine> lines = checkedLines(run.standardOutput);
        ASSERT_EQ(lines.size(), 1u) << run.standardOutput;
        EXPECT_EQ(lines[0].mark, c.mark);
        expectAgreesWithGeodSolve(lines[0], marks, c.position);
    }
}

// No --mark is given, so the program has to pick the mark itself; the fixes lie about 40 m from
// MARK2.
TEST(GpsInputTest, CheckOfUdpFixesFindsTheNearestMarkAndAgreesWithGeodSolve) {
    const ScratchDirectory dir;
    const auto marks = marksOf(dir, "54\n0\n10\n0\n0\n1\nj\n\n");
    // Read from the file, so that the fixes are laid out around the mark the program wrote and not
    // around a number kept here.
    const auto [latitude, longitude] = markInFile(marks, "MARK2");
    const std::vector<LoggedFix> fixes =
        scatteredFixes({std::stod(latitude) + 0.0003, std::stod(longitude) - 0.0004}, 4);
    const int port = freePort(SOCK_DGRAM);
    const CyclicFeed feed(nmeaLog(fixes), port);
    // --once ends the run after one answer; without it the check would go on for as long as the
    // feed sends.
    const ProgramRun run = check(
        {"--from=" + marks.string(), "--gps=udp:" + std::to_string(port), "--fixes=4", "--once", "--variation=3.5W"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // A copy to edit, so that run.standardOutput stays whole for the later checks and messages.
    std::string line = run.standardOutput;
    // The magnetic bearing beside the true one: true + 3.5, here left out for the pattern.
    const std::regex magnetic(", (\\d{3})\u00B0 \\(mw\\)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line, m, magnetic)) << line;
    // Read before `line` is changed: the groups of `m` point into that string and are void once it
    // is assigned anew.
    const double magneticMove = std::stod(m[1]);
    line = std::regex_replace(line, magnetic, "");
    const std::vector<CheckedLine> lines = checkedLines(line);
    ASSERT_EQ(lines.size(), 1u) << run.standardOutput;
    EXPECT_EQ(lines[0].mark, "MARK2");
    // Both numbers are rounded to whole degrees, so they can differ from 3.5 by 0.5 either way:
    // 128.2 prints as 128 and its magnetic 131.7 as 132, which is 4 apart. The extra 0.01 is for
    // floating point.
    EXPECT_LE(angleApart(magneticMove, lines[0].move + 3.5), 0.51);
    EXPECT_NE(run.standardOutput.find(" aus 4 Fixen, 95 % innerhalb "), std::string::npos);
    expectAgreesWithGeodSolve(lines[0], marks, geocentricMean(fixes));
}

// The same comparison through gpsd, in the southern hemisphere. The mark is asked for as mark1,
// which has to find MARK1.
TEST(GpsInputTest, CheckOfGpsdFixesAgreesWithGeodSolveOnce) {
    const ScratchDirectory dir;
    const auto marks = marksOf(dir, "-33\n-50\n151\n15\n135\n0.8\nj\n\n");
    const auto [latitude, longitude] = markInFile(marks, "MARK1");
    // 0.0002 degrees south of the mark, about 22 m, with as many fixes as --fixes asks for.
    const std::vector<LoggedFix> fixes = scatteredFixes({std::stod(latitude) - 0.0002, std::stod(longitude)}, 3);
    std::string log;
    for (const std::string& sentence : nmeaLog(fixes)) log += sentence;
    writeFile(dir / "receiver.log", log);
    const int port = freePort(SOCK_STREAM);
    const GpsFake gpsfake(dir / "receiver.log", port);
    const ProgramRun run = check({"--from=" + marks.string(), "--gps=gpsd:127.0.0.1:" + std::to_string(port),
                                  "--fixes=3", "--mark=mark1", "--once"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    const std::vector<CheckedLine> lines = checkedLines(run.standardOutput);
    ASSERT_EQ(lines.size(), 1u) << run.standardOutput;
    expectAgreesWithGeodSolve(lines[0], marks, geocentricMean(fixes));
}

// The check repeats its answer until the serial line is pulled away, which then ends it with
// status 1.
TEST(GpsInputTest, WithoutOnceTheCheckGoesOnUntilTheFixesStop) {
    const ScratchDirectory dir;
    const auto marks = marksOf(dir, "54\n0\n10\n0\n0\n1\nj\n\n");
    const SerialPair pair(dir);
    std::vector<std::string> sentences = nmeaLog(scatteredFixes({54.0167, 10.0017}, 3));
    // The lambda bounds the life of the feed: it has stopped by the time the results are looked
    // at.
    const ProgramRun run = [&] {
        const CyclicFeed feed(sentences, pair.farEnd());
        // The check blocks this thread until the line goes, so the pulling needs a thread of its
        // own. The two seconds leave time for several answers first.
        std::thread pull([&pair] {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            const_cast<SerialPair&>(pair).end();
        });
        ProgramRun checked = check({"--from=" + marks.string(), "--gps=" + pair.line().string(), "--fixes=3"});
        // A std::thread that is destroyed while still joinable ends the whole program, so it is
        // joined before the return.
        pull.join();
        return checked;
    }();
    EXPECT_EQ(run.exitStatus, 1);
    // Two answers show that it went on after the first; how many more come depends on the timing.
    EXPECT_GE(checkedLines(run.standardOutput).size(), 2u) << run.standardOutput;
    // The system may report the loss as a read error or as a plain end of input, and it may fall
    // between two groups of fixes or within one, so these parts of the message are left open.
    EXPECT_TRUE(std::regex_match(
        run.standardError,
        std::regex("molvekan: check: GPS " + pair.line().string() +
                   ": the device went away(: Input/output error)? (after .*|before anything arrived)\n")))
        << run.standardError;
}

// A start that does not come is one line and status 1; nothing is shown and nothing written.
TEST(GpsInputTest, AStartWhoseFixesDoNotComeWritesNothing) {
    const ScratchDirectory dir;
    // Nobody sends to the first port and nobody listens on the second, which gives silence for UDP
    // and a refused connection for gpsd.
    const int udp = freePort(SOCK_DGRAM);
    const int gpsd = freePort(SOCK_STREAM);
    const std::string u = "udp:" + std::to_string(udp);
    const std::string g = "gpsd:127.0.0.1:" + std::to_string(gpsd);
    const std::string missing = (dir / "ttyUSB9").string();
    // Only the silent UDP port needs a shorter wait; the other two fail as soon as they are
    // opened.
    const struct {
        std::string target;
        std::vector<std::string> more;
        std::string line;
    } cases[] = {
        {u, {"--gps-wait=0.5"}, "molvekan: GPS " + u + ": nothing arrived within 0.5 s\n"},
        {g,
         {},
         "molvekan: GPS " + g + ": cannot reach gpsd at 127.0.0.1 port " + std::to_string(gpsd) +
             ": Connection refused\n"},
        {missing, {}, "molvekan: GPS " + missing + ": cannot open it: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runWithGps(kCourseKeys, c.target, dir.path(), c.more);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardError, c.line);
        // No snapshot means that the program never came to a prompt, so the keys were not used.
        EXPECT_TRUE(run.snapshotTexts.empty());
        // The cases share one directory, so a file left by any earlier one would be found here as
        // well.
        EXPECT_FALSE(std::filesystem::exists(dir / "m.gpx"));
        EXPECT_FALSE(std::filesystem::exists(dir / "card.txt"));
    }
}

// Sentences do arrive, but none gives a fix, and the message has to count what came by kind
// instead of saying that nothing arrived.
TEST(GpsInputTest, OnlyVoidFixesAndNoiseNameWhatArrived) {
    const ScratchDirectory dir;
    const SerialPair pair(dir);
    std::vector<std::string> sentences;
    // NMEA writes a latitude as degrees followed by two digits of minutes, so 54 degrees is
    // 5400.0000000, and leaving out the sentences with that text removes the good fix.
    for (const std::string& sentence : nmeaLog({{54, 10}})) {
        if (sentence.find("5400.0000000") == std::string::npos) sentences.push_back(sentence);  // no good fix
    }
    const CyclicFeed feed(sentences, pair.farEnd());
    const ProgramRun run = runWithGps(kCourseKeys, pair.line().string(), dir.path(), {"--gps-wait=1"});
    EXPECT_EQ(run.exitStatus, 1);
    // The counts depend on how far the feed gets in one second, so the pattern fixes only their
    // kinds and order.
    EXPECT_TRUE(std::regex_match(
        run.standardError,
        std::regex("molvekan: GPS " + pair.line().string() +
                   ": 0 of 5 fixes \\(\\d+ void fixes, \\d+ bad checksums, \\d+ sentences over 82 characters, \\d+ "
                   "unreadable lines?, \\d+ other sentences\\) within 1 s\n")))
        << run.standardError;
    EXPECT_FALSE(std::filesystem::exists(dir / "m.gpx"));
}

TEST(GpsInputTest, AGpsdThatClosesIsOneLine) {
    const ScratchDirectory dir;
    std::string log;
    for (const std::string& sentence : nmeaLog({{54, 10}})) {
        if (sentence.find("5400.0000000") == std::string::npos) log += sentence;  // void fixes only
    }
    writeFile(dir / "receiver.log", log);
    const int port = freePort(SOCK_STREAM);
    GpsFake gpsfake(dir / "receiver.log", port);
    // Two seconds are well below the 20 s of --gps-wait, so it is the closed connection and not
    // the time limit that has to end the run.
    std::thread closing([&gpsfake] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        gpsfake.end();
    });
    const ProgramRun run = runWithGps(kCourseKeys, "gpsd:127.0.0.1:" + std::to_string(port), dir.path());
    // Joined before the checks, and before `gpsfake`, which the thread refers to, goes out of
    // scope.
    closing.join();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(
        std::regex_match(run.standardError, std::regex("molvekan: GPS gpsd:127.0.0.1:" + std::to_string(port) +
                                                       ": gpsd closed the connection after 0 of 5 fixes \\(.*\\)\n")))
        << run.standardError;
    EXPECT_FALSE(std::filesystem::exists(dir / "m.gpx"));
}

// Status 2 marks a request that cannot be carried out as given, apart from the status 1 of a GPS
// that fails.
TEST(GpsInputTest, TheChecksRefusalsAreOneLineAndStatusTwo) {
    const ScratchDirectory dir;
    const auto marks = marksOf(dir, "54\n0\n10\n0\n0\n1\nj\n\n");
    const std::string from = "--from=" + marks.string();
    writeFile(dir / "not.gpx", "<gpx/>");
    // `line` is the message after the common "molvekan: check: ". An empty one stands for a file
    // that cannot be used, where only the file name and the single line are checked.
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{from, "--at=54 60 N 10 0 E"}, "--at \"54 60 N 10 0 E\" has minutes of 60 or more"},
        {{from, "--at=91.5, 10"}, "--at \"91.5, 10\" lies beyond 90\u00B0 of latitude"},
        {{from, "--at=54 1 N 181 0 E"}, "--at \"54 1 N 181 0 E\" lies beyond 180\u00B0 of longitude"},
        {{from, "--at=54,5 10,5"},
         "--at \"54,5 10,5\" is no position: give it as 54 01.02 N 010 00.10 E or as 54.017, 10.0017"},
        {{from, "--at=54 1 N 10 0 E", "--mark=MARK4"},
         marks.string() + " has no mark \"MARK4\" (it has START, MARK1, MARK2, MARK3)"},
        {{from, "--at=54 1 N 10 0 E", "--tolerance=-5"}, "--tolerance must be metres such as 20 or 2.5, not \"-5\""},
        {{"--from=" + (dir / "not.gpx").string(), "--at=54 1 N 10 0 E"}, ""},
        {{from}, "needs --at=POSITION or --gps=TARGET (or MOLVEKAN_GPS) (see molvekan check --help)"},
        {{"--at=54 1 N 10 0 E"}, "needs --from=MARKS.gpx (see molvekan check --help)"},
        {{from, "--at=1,1", "--gps=udp:10110"}, "takes --at or --gps, not both (see molvekan check --help)"},
        {{from, "--gps=udp:0"},
         "--gps must be udp:PORT or udp:HOST:PORT with a port of 1 to 65535, not \"udp:0\" (see molvekan check "
         "--help)"},
        {{from, "--at=1,1", "--course=5"}, "unknown option --course (see molvekan check --help)"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = check(c.arguments);
        EXPECT_EQ(run.exitStatus, 2) << c.line;
        // A refusal leaves the standard output empty, so a script that reads the answers gets
        // none.
        EXPECT_EQ(run.standardOutput, "");
        if (c.line.empty()) {
            EXPECT_TRUE(std::regex_match(run.standardError, std::regex("molvekan: check: .*not.gpx: .*\n")))
                << run.standardError;
        } else {
            EXPECT_EQ(run.standardError, "molvekan: check: " + c.line + "\n");
        }
    }
}

}  // namespace
}  // namespace molvekan::testing
