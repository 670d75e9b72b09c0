/*
 * Runs gpsbabel and GeodSolve as outside tools and reads their printed answers back into maps and
 * vectors. The two solvers share geodSolve and pick their values from its triples; exactText
 * writes doubles as input for such tools, and angleApart compares angles round the circle.
 */
#include "tests/support/handed_on_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

#include "tests/support/program_runner.h"

namespace molvekan::testing {

std::map<std::string, std::pair<std::string, std::string>> gpxWaypoints(const std::filesystem::path& file, bool route) {
    std::vector<std::string> command{"gpsbabel"};
    if (route) command.push_back("-r");
    for (const std::string argument : {"-i", "gpx", "-f", file.c_str(), "-o", "unicsv", "-F", "-"})
        command.push_back(argument);
    const ToolRun tool = runTool(command);
    EXPECT_EQ(tool.exitStatus, 0) << tool.standardError;
    // The header line fails this pattern, as does a name with characters other than letters,
    // digits and underscore. Latitude and longitude stay as gpsbabel printed them, without
    // rounding.
    static const std::regex row(R"re(\d+,(-?\d+\.\d+),(-?\d+\.\d+),"(\w+)".*)re");
    std::map<std::string, std::pair<std::string, std::string>> points;
    std::stringstream lines(tool.standardOutput);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        // The dot of the pattern does not match a CR, so a line still ending in one would be
        // passed over.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::regex_match(line, m, row)) points[m[3]] = {m[1], m[2]};
    }
    return points;
}

std::string withoutTime(std::string text) {
    static const std::regex time("<time>[^<]*</time>|\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d UTC");
    return std::regex_replace(text, time, "");
}

namespace {

// GeodSolve with these options over the lines of four numbers: the three numbers of each answer.
std::vector<std::array<double, 3>> geodSolve(const std::vector<std::string>& command,
                                             const std::vector<std::array<std::string, 4>>& lines) {
    std::string input;
    for (const auto& line : lines) input += line[0] + " " + line[1] + " " + line[2] + " " + line[3] + "\n";
    const ToolRun solve = runTool(command, input);
    EXPECT_EQ(solve.exitStatus, 0) << solve.standardError;
    std::stringstream answers(solve.standardOutput);
    std::vector<std::array<double, 3>> solved;
    for (std::array<double, 3> answer{}; answers >> answer[0] >> answer[1] >> answer[2];) solved.push_back(answer);
    // Answers belong to lines by position alone, so a missing one would shift those after it.
    EXPECT_EQ(solved.size(), lines.size()) << solve.standardOutput;
    return solved;
}

}  // namespace

// Each answer: the azimuth at the first point, the one at the second, the length.
std::vector<SolvedLine> geodSolveInverse(const std::vector<std::array<std::string, 4>>& lines) {
    std::vector<SolvedLine> solved;
    for (const auto& answer : geodSolve({"GeodSolve", "-i", "-p", "6"}, lines))
        solved.push_back({answer[0], answer[2]});
    return solved;
}

// Each answer: the latitude and longitude reached, and the azimuth there.
std::vector<SolvedPoint> geodSolveDirect(const std::vector<std::array<std::string, 4>>& lines) {
    std::vector<SolvedPoint> solved;
    for (const auto& answer : geodSolve({"GeodSolve", "-p", "9"}, lines)) solved.push_back({answer[0], answer[1]});
    return solved;
}

std::string exactText(double value) {
    char text[40];
    // Seventeen significant digits bring back the same double when read: 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

double angleApart(double a, double b) {
    // 350 and 10 differ by 340, so the shorter way round is 20. fmod first takes out whole turns:
    // 725 and 0 are 5 apart.
    const double d = std::fmod(std::fabs(a - b), 360);
    return std::min(d, 360 - d);
}

}  // namespace molvekan::testing
