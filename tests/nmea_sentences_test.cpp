// The NMEA 0183 sentences of a course: one $GPWPL per mark in the order of the marks (and one for
// the start line's pin, which the route leaves out) and one $GPRTE through them, each with the exclusive-or checksum of
// its body, CR LF at the end and at most 82 characters; positions to the ten-thousandth of a minute in either
// hemisphere.
#include "course/nmea_sentences.h"

#include <gtest/gtest.h>

namespace molvekan::testing {
namespace {

TEST(NmeaSentencesTest, AWaypointPerMarkAndTheRoute) {
    const CourseMarks marks = courseMarks(
        {{{{50, 48}, {-1, -5}}, {{50, 47.2929f}, {-2, 53.8818f}}, {{-0.0f, -1}, {179, 60}}, {{-33, -50}, {151, 15}}}},
        225, 1);
    EXPECT_EQ(nmeaSentences(marks),
              "$GPWPL,5048.0000,N,00105.0000,W,START*14\r\n"
              "$GPWPL,5047.2929,N,00106.1182,W,MARK1*76\r\n"
              "$GPWPL,0001.0000,S,18000.0000,W,MARK2*6B\r\n"
              "$GPWPL,3350.0000,S,15115.0000,E,MARK3*74\r\n"
              "$GPRTE,1,1,c,BAHN,START,MARK1,MARK2,MARK3*57\r\n");
}

TEST(NmeaSentencesTest, AStartLinesPinIsAWaypointOutsideTheRoute) {
    const CourseMarks marks = withStartLine(courseMarks({{{{-33, -50}, {151, 15}},
                                                          {{-33, -49}, {151, 15}},
                                                          {{-33, -49.25f}, {151, 14.4f}},
                                                          {{-33, -49.75f}, {151, 14.4f}}}},
                                                        0, 1),
                                            {150.0, 0});
    EXPECT_EQ(nmeaSentences(marks),
              "$GPWPL,3350.0000,S,15115.0000,E,START*12\r\n"
              "$GPWPL,3349.0000,S,15115.0000,E,MARK1*7E\r\n"
              "$GPWPL,3349.2500,S,15114.4000,E,MARK2*7F\r\n"
              "$GPWPL,3349.7500,S,15114.4000,E,MARK3*7B\r\n"
              "$GPWPL,3350.0000,S,15114.9028,E,PIN*07\r\n"
              "$GPRTE,1,1,c,BAHN,START,MARK1,MARK2,MARK3*57\r\n");
}

TEST(NmeaSentencesTest, TheChecksumIsTheExclusiveOrOfTheBody) {
    EXPECT_EQ(nmeaChecksum(""), "00");
    EXPECT_EQ(nmeaChecksum("A"), "41");
    EXPECT_EQ(nmeaChecksum("AB"), "03");
    // The example sentence of countless NMEA references.
    EXPECT_EQ(nmeaChecksum("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), "47");
}

}  // namespace
}  // namespace molvekan::testing
