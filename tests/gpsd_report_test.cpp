// gpsd's JSON reports read for their fixes: TPV of mode 2 or 3 with its position and time, void
// ones, the other classes, and lines that are no JSON object.
#include "course/gpsd_report.h"

#include <gtest/gtest.h>

namespace molvekan::testing {
namespace {

// The members that are not needed, among them a nested object and an array, have to be passed over
// without losing the position.
TEST(GpsdReportTest, ATpvWithAFixGivesItsPositionAndTime) {
    const GpsReport report = readGpsdReport(
        R"({"class":"TPV","device":"/dev/pts/1","mode":3,"time":"2025-06-14T12:00:05.000Z","ept":0.005,)"
        R"("lat":-33.841666667,"lon":179.999991667,"altHAE":41.0000,"track":0.0,"ecef":{"x":[1,2]},"ok":true})");
    // ASSERT, as the position means something only for a report of the kind Fix.
    ASSERT_EQ(report.kind, ReportKind::Fix);
    EXPECT_DOUBLE_EQ(report.fix.latitude, -33.841666667);
    EXPECT_DOUBLE_EQ(report.fix.longitude, 179.999991667);
    EXPECT_EQ(report.time, "2025-06-14T12:00:05.000Z");
    // White space around every token, mode 2 and numbers with exponents are all accepted: 1e1 is
    // 10.
    EXPECT_EQ(readGpsdReport(R"( { "class" : "TPV", "mode" : 2, "lat" : 1e1, "lon" : -2.5E-1 } )").fix.latitude, 10);
    // A missing time does not spoil the fix; it is left empty.
    EXPECT_EQ(readGpsdReport(R"({"class":"TPV","mode":2,"lat":54,"lon":10})").time, "");
}

TEST(GpsdReportTest, TellsVoidFixesOtherReportsAndUnreadableLines) {
    // The mode decides first: mode 0 is void even with a position beside it, while mode 3 without
    // a usable latitude is unreadable, and so is a TPV without a mode.
    const struct {
        const char* line;
        ReportKind kind;
    } cases[] = {
        {R"({"class":"TPV","device":"/dev/pts/1","mode":1})", ReportKind::VoidFix},
        {R"({"class":"TPV","mode":0,"lat":54,"lon":10})", ReportKind::VoidFix},
        {R"({"class":"VERSION","release":"3.22","proto_major":3})", ReportKind::Other},
        {R"({"class":"DEVICES","devices":[{"class":"DEVICE","path":"/dev/pts/1","bps":4800}]})", ReportKind::Other},
        {R"({"class":"SKY","satellites":[{"PRN":3,"used":true},{"PRN":4,"used":false}]})", ReportKind::Other},
        {R"({"class":"TPV","mode":3,"lon":10})", ReportKind::Unreadable},
        {R"({"class":"TPV","mode":3,"lat":"54","lon":10})", ReportKind::Unreadable},
        {R"({"class":"TPV","mode":3,"lat":91,"lon":10})", ReportKind::Unreadable},
        {R"({"class":"TPV","lat":54,"lon":10})", ReportKind::Unreadable},
        {R"({"class":"TPV","mode":3,"lat":54,"lon":10)", ReportKind::Unreadable},
        {R"({"class":"TPV","mode":3,"lat":54,"lon":10} trailing)", ReportKind::Unreadable},
        {R"({"class":"TPV","mode":3,"lat":54,,"lon":10})", ReportKind::Unreadable},
        {R"({"class":"TPV\q","mode":3})", ReportKind::Unreadable},
        {"$GPRMC,120000,A,5401.0200,N,01000.1000,E,0.0,0.0,140625,,,A*5C", ReportKind::Unreadable},
        {"", ReportKind::Unreadable},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", ReportKind::Unreadable},
    };
    for (const auto& c : cases) EXPECT_EQ(readGpsdReport(c.line).kind, c.kind) << c.line;
    // A hundred arrays opened and none closed: the reader has to come back with an answer however
    // deep the nesting goes, and the unfinished text is unreadable in any case.
    std::string deep = R"({"class":"X","a":)";
    for (int i = 0; i < 100; ++i) deep += "[";
    EXPECT_EQ(readGpsdReport(deep).kind, ReportKind::Unreadable);
}

}  // namespace
}  // namespace molvekan::testing
