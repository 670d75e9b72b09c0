// Fixes out of the bytes of a receiver: the bytes cut into sentences of at most 82 characters
// (noise, blank lines and cut sentences between them), and each sentence read for its fix: RMC and
// GGA of any talker with their checksums, void fixes, fields that are no position, and the
// sentences that carry no fix.
#include <gtest/gtest.h>

#include "course/nmea_fix_sentence.h"
#include "course/nmea_framing.h"
#include "course/nmea_sentences.h"

namespace molvekan::testing {
namespace {

// The checksum covers the body alone, without the dollar and the star. With it computed here, a
// row of the tables below is judged by its fields and cannot be refused as BadChecksum.
std::string sentence(const std::string& body) { return "$" + body + "*" + nmeaChecksum(body); }

using Kind = FramedPiece::Kind;

// Drops the texts and keeps the order, so one comparison checks both how many pieces came out and
// what they are.
std::vector<Kind> kindsOf(const std::vector<FramedPiece>& pieces) {
    std::vector<Kind> kinds;
    for (const FramedPiece& piece : pieces) kinds.push_back(piece.kind);
    return kinds;
}

// Slices of one byte put a cut at every place, including between CR and LF. The LF after a CR and
// the blank line add no piece, a bare LF ends a sentence, and so does the bare CR at the end,
// which must not wait for an LF that may not come.
TEST(NmeaFramingTest, CutsSentencesAtTheirLineEndsInAnySlices) {
    const std::string bytes = "$GPRMC,1*00\r\n\r\n$GPGGA,2*00\n$GPVTG,3*00\r";
    NmeaFraming framing;
    std::vector<FramedPiece> pieces;
    for (const char c : bytes) {
        for (FramedPiece& piece : framing.take(std::string(1, c))) pieces.push_back(piece);
    }
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "$GPRMC,1*00");
    EXPECT_EQ(pieces[1].text, "$GPGGA,2*00");
    EXPECT_EQ(pieces[2].text, "$GPVTG,3*00");
}

// The limit counts the line end: 80 characters and CR LF make 82 and pass, one B more is TooLong.
// However far a line runs over, it yields one piece, and the next sentence is read as usual. A
// dollar inside a line starts a new sentence, so the cut $GPRMC,12 still comes out as a Sentence;
// framing leaves checksums to the reader, as $GPX*00 shows.
TEST(NmeaFramingTest, TellsNoiseAndSentencesTooLongApart) {
    const std::string longest = "$" + std::string(79, 'A');  // 82 characters with CR LF
    const struct {
        std::string bytes;
        std::vector<Kind> kinds;
    } cases[] = {
        {longest + "\r\n", {Kind::Sentence}},
        {longest + "B\r\n", {Kind::TooLong}},
        {longest + std::string(500, 'B') + "\r\n$GPX*00\r\n", {Kind::TooLong, Kind::Sentence}},
        {"\x07\xff noise\r\n$GPX*00\r\n", {Kind::Unreadable, Kind::Sentence}},
        {"   \t\r\n\n\n", {}},
        {"$GPRMC,12$GPX*00\r\n", {Kind::Sentence, Kind::Sentence}},
        {"garbage$GPX*00\r\n", {Kind::Unreadable, Kind::Sentence}},
    };
    for (const auto& c : cases) {
        // A fresh framing per row keeps bytes held back by one row out of the next.
        NmeaFraming framing;
        EXPECT_EQ(kindsOf(framing.take(c.bytes)), c.kinds) << c.bytes;
    }
}

// Without a line end, take holds the bytes back, and endOfRecord hands them out. It also empties
// the store, so a second call gives nothing and the next datagram starts clean.
TEST(NmeaFramingTest, TheEndOfADatagramEndsItsSentence) {
    NmeaFraming framing;
    EXPECT_TRUE(framing.take("$GPGGA,1*00").empty());
    const std::vector<FramedPiece> pieces = framing.endOfRecord();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].text, "$GPGGA,1*00");
    EXPECT_TRUE(framing.endOfRecord().empty());
}

// The last two digits before the point are minutes: 5401.0200 is 54 degrees and 1.02 minutes, 54 +
// 1.02 / 60. S and W negate. The poles and the 180th meridian are still positions, the fraction
// may be absent, and the time is handed on as the text that was sent.
TEST(NmeaFixSentenceTest, ReadsRmcAndGgaOfAnyTalkerInEveryHemisphere) {
    const struct {
        std::string body;
        double latitude;
        double longitude;
        std::string time;
    } cases[] = {
        {"GPRMC,120000.00,A,5401.0200,N,01000.1000,E,0.0,0.0,140625,,,A", 54 + 1.02 / 60, 10 + 0.1 / 60, "120000.00"},
        {"GNRMC,093015,A,3350.5000,S,15115.0000,E,0.1,12.0,010125,12.5,E", -(33 + 50.5 / 60), 151.25, "093015"},
        {"GLGGA,101010.5,0000.0000,N,17959.9999,W,1,08,0.9,1.0,M,40.0,M,,", 0, -(179 + 59.9999 / 60), "101010.5"},
        {"GAGGA,235959,8959.5,S,00000.0,E,2,05,1.2,,M,,M,,", -(89 + 59.5 / 60), 0, "235959"},
        {"GPGGA,000000,9000,N,18000,E,6,4,,,,,,,", 90, 180, "000000"},
    };
    for (const auto& c : cases) {
        const GpsReport report = readNmeaSentence(sentence(c.body));
        ASSERT_EQ(report.kind, ReportKind::Fix) << c.body;
        EXPECT_DOUBLE_EQ(report.fix.latitude, c.latitude) << c.body;
        EXPECT_DOUBLE_EQ(report.fix.longitude, c.longitude) << c.body;
        EXPECT_EQ(report.time, c.time) << c.body;
    }
}

TEST(NmeaFixSentenceTest, TheChecksumIsCheckedInEitherCase) {
    const std::string body = "GPRMC,120008,A,5401.0200,N,01000.1000,E,0.0,0.0,140625,,,A";  // *7D
    std::string lower = nmeaChecksum(body);
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    // Guards the test itself: a checksum of digits alone has no lower case, and the next check
    // would then prove nothing.
    ASSERT_NE(lower, nmeaChecksum(body));
    EXPECT_EQ(readNmeaSentence("$" + body + "*" + lower).kind, ReportKind::Fix);
    std::string wrong = sentence(body);
    // Picks a digit that surely differs from the last one, here 0 in place of D. The list then
    // adds a missing checksum, a star with no digits, one digit, and a third character after two
    // good ones.
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    for (const std::string& bad : {wrong, "$" + body, "$" + body + "*", "$" + body + "*4", sentence(body) + "0"}) {
        EXPECT_EQ(readNmeaSentence(bad).kind, ReportKind::BadChecksum) << bad;
    }
}

// V in RMC, mode N behind an A, and quality 0 in GGA make a fix void, whether position fields are
// filled or empty. Unreadable rows break a field or stop early: 5460 has 60 minutes, 541 lacks a
// degree digit, 18000.1000 lies a tenth of a minute past 180 degrees, and an empty GGA quality is
// not taken for 0.
TEST(NmeaFixSentenceTest, VoidFixesAndSentencesWithoutAFix) {
    const struct {
        std::string body;
        ReportKind kind;
    } cases[] = {
        {"GPRMC,120000,V,5401.0200,N,01000.1000,E,,,140625,,,N", ReportKind::VoidFix},
        {"GPRMC,120000,V,,,,,,,140625,,", ReportKind::VoidFix},
        {"GPRMC,120000,A,5401.0200,N,01000.1000,E,0.0,0.0,140625,,,N", ReportKind::VoidFix},
        {"GPGGA,120000,5401.0200,N,01000.1000,E,0,00,,,M,,M,,", ReportKind::VoidFix},
        {"GPGGA,120000,,,,,0,00,99.9,,M,,M,,", ReportKind::VoidFix},
        {"GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00", ReportKind::Other},
        {"GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", ReportKind::Other},
        {"PGRME,15.0,M,45.0,M,25.0,M", ReportKind::Other},
        {"GPRMC,120000,A,5401.0200,X,01000.1000,E,0.0,0.0,140625,,", ReportKind::Unreadable},
        {"GPRMC,120000,A,5460.0000,N,01000.1000,E,0.0,0.0,140625,,", ReportKind::Unreadable},
        {"GPRMC,120000,A,9100.0000,N,01000.1000,E,0.0,0.0,140625,,", ReportKind::Unreadable},
        {"GPRMC,120000,A,541.0200,N,01000.1000,E,0.0,0.0,140625,,", ReportKind::Unreadable},
        {"GPRMC,120000,A,5401.02.0,N,01000.1000,E,0.0,0.0,140625,,", ReportKind::Unreadable},
        {"GPRMC,120000,A,5401.-200,N,01000.1000,E,0.0,0.0,140625,,", ReportKind::Unreadable},
        {"GPRMC,120000,A,5401.0200,N,18000.1000,E,0.0,0.0,140625,,", ReportKind::Unreadable},
        {"GPRMC,120000,X,5401.0200,N,01000.1000,E,0.0,0.0,140625,,", ReportKind::Unreadable},
        {"GPRMC,120000,A,5401.0200", ReportKind::Unreadable},
        {"GPGGA,120000,5401.0200,N,01000.1000,E,,08", ReportKind::Unreadable},
        {"GPGGA,120000,5401.0200,N", ReportKind::Unreadable},
    };
    for (const auto& c : cases) EXPECT_EQ(readNmeaSentence(sentence(c.body)).kind, c.kind) << c.body;
}

}  // namespace
}  // namespace molvekan::testing
