// The GPX document text: its whole layout for a fixed time (waypoints and the route through the
// same marks), six-decimal coordinates of the stored values with longitudes brought into -180 up to
// 180, the time stamp in UTC and the escaping of text for XML; with a start line, the pin's waypoint
// (not in the route) and the line's settings in the record of the pass.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>

#include "course/gpx_document.h"

namespace molvekan::testing {
namespace {

using std::chrono::sys_seconds;

// Seconds since 1970 as the time type gpxDocument takes; 1714564800 is 2024-05-01T12:00:00Z.
sys_seconds at(long long secondsSinceEpoch) { return sys_seconds{std::chrono::seconds{secondsSinceEpoch}}; }

// The first worked example's marks as the table stores them, mark 2 moved west of Greenwich.
CourseMarks example() {
    // Each position is latitude, then longitude, as degrees and minutes that are added with their
    // signs: -1 and 59.26 give -1 + 59.26 / 60 = -0.012333. The last two arguments are the course
    // and the length.
    return courseMarks(
        {{{{54, 0}, {10, 0}}, {{54, 1.0f}, {10, 0}}, {{54, 0.75f}, {-1, 59.26f}}, {{54, 0.25f}, {9, 59.26f}}}}, 0, 1);
}

// The expected text of one point, used for waypoints and route points alike, which differ only in
// tag and indent. The texts are put in as they are, so they must hold nothing that XML would need
// escaped.
std::string point(const char* tag, const char* indent, const char* lat, const char* lon, const char* name,
                  const char* description, const char* symbol) {
    const std::string in = std::string(indent) + "  ";
    return std::string(indent) + "<" + tag + " lat=\"" + lat + "\" lon=\"" + lon + "\">\n" + in + "<name>" + name +
           "</name>\n" + in + "<desc>" + description + "</desc>\n" + in + "<sym>" + symbol + "</sym>\n" + indent +
           "</" + tag + ">\n";
}

TEST(GpxDocumentTest, HoldsTheMetadataTheWaypointsAndTheRouteThroughThem) {
    // Latitude, longitude, name, description and symbol: 0.75 minutes are 0.0125 degrees, hence
    // 54.012500.
    const char* const marks[4][5] = {
        {"54.000000", "10.000000", "START", "START (0)", "Flag, Blue"},
        {"54.016667", "10.000000", "MARK1", "Bahnmarke (1)", "Buoy, White"},
        {"54.012500", "-0.012333", "MARK2", "Bahnmarke (2)", "Buoy, White"},
        {"54.004167", "9.987667", "MARK3", "Bahnmarke (3)", "Buoy, White"},
    };
    std::string waypoints;
    std::string routePoints;
    // Both lists come from the same rows, so the route has to repeat the waypoints in their order.
    for (const auto& m : marks) {
        waypoints += point("wpt", "  ", m[0], m[1], m[2], m[3], m[4]);
        routePoints += point("rtept", "    ", m[0], m[1], m[2], m[3], m[4]);
    }
    // Compared as a whole, so that a change in indent, order or line ends shows up too.
    EXPECT_EQ(gpxDocument(example(), at(1714564800)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gpx version=\"1.1\" creator=\"molvekan\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
              "xmlns:molvekan=\"https://molvekan.invalid/gpx/pass/1\">\n"
              "  <metadata>\n"
              "    <name>molvekan</name>\n"
              "    <time>2024-05-01T12:00:00Z</time>\n"
              "    <extensions>\n"
              "      <molvekan:pass course=\"0\" length=\"1\">\n"
              "        <molvekan:start latitudeDegrees=\"54\" latitudeMinutes=\"0\" longitudeDegrees=\"10\" "
              "longitudeMinutes=\"0\"/>\n"
              "      </molvekan:pass>\n"
              "    </extensions>\n"
              "  </metadata>\n" +
                  waypoints +
                  "  <rte>\n"
                  "    <name>BAHN</name>\n"
                  "    <desc>Olympisches Trapez: START, MARK1, MARK2, MARK3</desc>\n" +
                  routePoints +
                  "  </rte>\n"
                  "</gpx>\n");
}

// The record of the pass gives each entry as the text that strtof reads back as the same Single:
// a value that needs all nine digits, a negative zero, a tiny and a huge one.
TEST(GpxDocumentTest, RecordsThePassesEntriesSoThatTheyReadBackBitForBit) {
    const std::array<float, 6> entries{-33.0f, -50.123456f, -0.0f, 1.17549435e-38f, 0.8f, 3.40282347e+38f};
    // The record holds the start, the course and the length, so the other three marks can stay
    // empty.
    const CourseMarks marks =
        courseMarks({{{{entries[0], entries[1]}, {entries[2], entries[3]}}, {}, {}, {}}}, entries[4], entries[5]);
    const std::string document = gpxDocument(marks, at(0));
    const std::array<const char*, 6> names{"latitudeDegrees",  "latitudeMinutes", "longitudeDegrees",
                                           "longitudeMinutes", "course",          "length"};
    // The names stand in the order of `entries`, and the index ties the two together.
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The leading space and the equals sign make this match a whole attribute name.
        const std::string key = std::string(" ") + names[i] + "=\"";
        const std::size_t at = document.find(key);
        ASSERT_NE(at, std::string::npos) << names[i] << "\n" << document;
        // From behind the opening quote up to the next one.
        const std::string text =
            document.substr(at + key.size(), document.find('"', at + key.size()) - at - key.size());
        const float back = std::strtof(text.c_str(), nullptr);
        // Compared by bits because -0.0f == 0.0f is true, and a lost sign would pass unseen.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(entries[i]))
            << names[i] << " " << text;
    }
    EXPECT_NE(document.find("course=\"0.8\""), std::string::npos) << "the shortest text, not 0.800000012";
}

TEST(GpxDocumentTest, AStartLineAddsThePinsWaypointButNotToTheRouteAndRecordsItsSettings) {
    // The document without a line serves as the base, so the test states just the two insertions
    // and demands that everything else, the route included, stays the same.
    std::string expected = gpxDocument(example(), at(0));
    // 20 boats of 4.2 m with the factor 1.5 give a line of 126 m. The bias of -2.5 degrees puts
    // the pin 126 * sin(2.5) = 5.5 m south of the start and about 126 m west of it.
    expected.insert(expected.find("  <rte>"),
                    point("wpt", "  ", "53.999951", "9.998080", "PIN", "Pinende der Startlinie", "Flag, Red"));
    expected.insert(expected.find("      </molvekan:pass>"),
                    "        <molvekan:line boats=\"20\" boatLength=\"4.2\" factor=\"1.5\" bias=\"-2.5\"/>\n");
    EXPECT_EQ(gpxDocument(withStartLine(example(), {FleetLine{20, 4.2, 1.5}, -2.5}), at(0)), expected);
    // A line given by its length is recorded in metres and without the three values for the fleet.
    const std::string given = gpxDocument(withStartLine(example(), {150.0, 0}), at(0));
    EXPECT_NE(given.find("        <molvekan:line metres=\"150\" bias=\"0\"/>\n      </molvekan:pass>"),
              std::string::npos)
        << given;
}

// A longitude as it is stored and the text it has to get in the document.
struct Coordinate {
    DegreesMinutes longitude;
    const char* text;
};

class GpxCoordinateTest : public ::testing::TestWithParam<Coordinate> {};

// The stored value, not the form's rounding of it; whole turns taken off.
TEST_P(GpxCoordinateTest, IsTheStoredLongitudeWithSixDecimals) {
    CourseMarks marks = example();
    // Only the longitude changes, so the latitude of mark 1, 54.016667, still finds its waypoint
    // below.
    marks.marks[1].position.longitude = GetParam().longitude;
    const std::string document = gpxDocument(marks, at(0));
    EXPECT_NE(document.find(std::string("<wpt lat=\"54.016667\" lon=\"") + GetParam().text + "\""), std::string::npos)
        << document;
}

// The range takes in -180 but not 180, so 180 is written as -180. 999 degrees and 999.99 minutes
// are 1015.6665, less three turns -64.3335; 1e7 leaves 280, which is -80. A tiny negative value
// rounds to zero and loses its minus.
INSTANTIATE_TEST_SUITE_P(Coordinates, GpxCoordinateTest,
                         ::testing::Values(Coordinate{{0, 0}, "0.000000"}, Coordinate{{0, -0.00001f}, "0.000000"},
                                           Coordinate{{-1, 59.94f}, "-0.001000"}, Coordinate{{180, 0}, "-180.000000"},
                                           Coordinate{{190, 0}, "-170.000000"}, Coordinate{{-122, -25}, "-122.416667"},
                                           Coordinate{{0, 0.125f}, "0.002083"},
                                           Coordinate{{999, 999.99f}, "-64.333500"},
                                           Coordinate{{1e7f, 0}, "-80.000000"}));

TEST(GpxDocumentTest, TheTimeIsWrittenInUtc) {
    const auto timeOf = [](long long seconds) {
        const std::string document = gpxDocument(example(), at(seconds));
        // The 6 is the length of "<time>".
        const auto start = document.find("<time>") + 6;
        return document.substr(start, document.find("</time>") - start);
    };
    EXPECT_EQ(timeOf(0), "1970-01-01T00:00:00Z");
    // The last second of a leap day, in a century year that has one.
    EXPECT_EQ(timeOf(951868799), "2000-02-29T23:59:59Z");
    // Beyond 2147483647, so a time kept in 32 signed bits would fail here.
    EXPECT_EQ(timeOf(4102444800), "2100-01-01T00:00:00Z");
}

TEST(GpxDocumentTest, TextIsEscapedForXml) {
    // The ampersands that the escapes bring in must not be escaped again.
    EXPECT_EQ(xmlEscaped("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;&apos;d&apos;");
    EXPECT_EQ(xmlEscaped("L\xC3\xA4nge\tA\nB\rC"), "L\xC3\xA4nge\tA\nB\rC") << "UTF-8 and white space stay";
    // The length is given because the zero byte would otherwise end the string. The literal is
    // split so that the b is not read as another digit of \x01.
    EXPECT_EQ(xmlEscaped(std::string("a\x01"
                                     "b\x1b"
                                     "c\x00",
                                     6)),
              "abc")
        << "controls XML cannot hold are left out";
    // The texts are set in the marks themselves, to show that the document escapes each of the
    // three when it writes them.
    CourseMarks odd = example();
    odd.marks[0].name = "<A&B>";
    odd.marks[0].description = "\"x\"";
    odd.marks[0].symbol = "'y'";
    const std::string document = gpxDocument(odd, at(0));
    EXPECT_NE(document.find("<name>&lt;A&amp;B&gt;</name>"), std::string::npos) << document;
    EXPECT_NE(document.find("<desc>&quot;x&quot;</desc>"), std::string::npos) << document;
    EXPECT_NE(document.find("<sym>&apos;y&apos;</sym>"), std::string::npos) << document;
}

}  // namespace
}  // namespace molvekan::testing
