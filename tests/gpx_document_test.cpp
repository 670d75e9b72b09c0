// The GPX document text: its whole layout for a fixed time, the six-decimal coordinates of
// millionths of a degree, the time stamp in UTC and the escaping of text for XML.
#include <gtest/gtest.h>

#include "platform/gpx_document.h"

namespace molvekan::testing {
namespace {

using std::chrono::sys_seconds;

sys_seconds at(long long secondsSinceEpoch) { return sys_seconds{std::chrono::seconds{secondsSinceEpoch}}; }

TEST(GpxDocumentTest, HoldsTheMetadataAndOneWaypointPerMarkInOrder) {
    const std::vector<Waypoint> waypoints{{"START", "START (0)", "Flag, Blue", 54000000, 10000000},
                                          {"MARK2", "Bahnmarke (2)", "Buoy, White", 54012500, -12333}};
    EXPECT_EQ(gpxDocument(waypoints, at(1714564800)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gpx version=\"1.1\" creator=\"molvekan\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
              "  <metadata>\n"
              "    <name>molvekan</name>\n"
              "    <time>2024-05-01T12:00:00Z</time>\n"
              "  </metadata>\n"
              "  <wpt lat=\"54.000000\" lon=\"10.000000\">\n"
              "    <name>START</name>\n"
              "    <desc>START (0)</desc>\n"
              "    <sym>Flag, Blue</sym>\n"
              "  </wpt>\n"
              "  <wpt lat=\"54.012500\" lon=\"-0.012333\">\n"
              "    <name>MARK2</name>\n"
              "    <desc>Bahnmarke (2)</desc>\n"
              "    <sym>Buoy, White</sym>\n"
              "  </wpt>\n"
              "</gpx>\n");
}

struct Coordinate {
    std::int32_t microdegrees;
    const char* text;
};

class DecimalDegreesTest : public ::testing::TestWithParam<Coordinate> {};

TEST_P(DecimalDegreesTest, HasSixDecimalsAndTheSign) {
    EXPECT_EQ(decimalDegrees(GetParam().microdegrees), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Coordinates, DecimalDegreesTest,
                         ::testing::Values(Coordinate{0, "0.000000"}, Coordinate{54016667, "54.016667"},
                                           Coordinate{-1, "-0.000001"}, Coordinate{-12333, "-0.012333"},
                                           Coordinate{90000000, "90.000000"}, Coordinate{-180000000, "-180.000000"},
                                           Coordinate{179999999, "179.999999"}));

TEST(GpxDocumentTest, TheTimeIsWrittenInUtc) {
    const auto timeOf = [](long long seconds) {
        const std::string document = gpxDocument({}, at(seconds));
        const auto start = document.find("<time>") + 6;
        return document.substr(start, document.find("</time>") - start);
    };
    EXPECT_EQ(timeOf(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(timeOf(951868799), "2000-02-29T23:59:59Z");
    EXPECT_EQ(timeOf(4102444800), "2100-01-01T00:00:00Z");
}

TEST(GpxDocumentTest, TextIsEscapedForXml) {
    EXPECT_EQ(xmlEscaped("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;&apos;d&apos;");
    EXPECT_EQ(xmlEscaped("L\xC3\xA4nge\tA\nB\rC"), "L\xC3\xA4nge\tA\nB\rC") << "UTF-8 and white space stay";
    EXPECT_EQ(xmlEscaped(std::string("a\x01"
                                     "b\x1b"
                                     "c\x00",
                                     6)),
              "abc")
        << "controls XML cannot hold are left out";
    const std::vector<Waypoint> odd{{"<A&B>", "\"x\"", "'y'", 0, 0}};
    const std::string document = gpxDocument(odd, at(0));
    EXPECT_NE(document.find("<name>&lt;A&amp;B&gt;</name>"), std::string::npos) << document;
    EXPECT_NE(document.find("<desc>&quot;x&quot;</desc>"), std::string::npos) << document;
    EXPECT_NE(document.find("<sym>&apos;y&apos;</sym>"), std::string::npos) << document;
}

}  // namespace
}  // namespace molvekan::testing
