// Reading back the pass a marks file records: the program's own documents give back every entry
// bit for bit (their texts read as the form reads entries); anything else is refused with what is
// wrong: not XML, not GPX 1.1, another program's GPX, no record or two, no START or two, a start
// line's value out of its range or missing. A
// document type declaration is refused, and no entity it declares is ever loaded or expanded;
// files that are no regular file or too large are never parsed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <chrono>
#include <regex>
#include <variant>

#include "calculator/course_relay.h"
#include "course/decimal_text.h"
#include "course/gpx_document.h"
#include "platform/native/marks_file_reading.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

const std::chrono::sys_seconds kTime{std::chrono::seconds{1750000000}};

std::string documentOf(const RecordedPass& pass) {
    const auto& s = pass.start;
    const CourseMarks marks = courseMarks({{{{s[0], s[1]}, {s[2], s[3]}}, {}, {}, {}}}, pass.course, pass.legLength);
    return gpxDocument(pass.line ? withStartLine(marks, *pass.line) : marks, kTime);
}

std::string lineText(const std::optional<StartLineSettings>& line) {
    if (!line) return "no line";
    std::string text = "bias " + std::to_string(std::bit_cast<std::uint64_t>(line->bias));
    if (const auto* fleet = std::get_if<FleetLine>(&line->length)) {
        return text + " boats " + std::to_string(fleet->boats) + " of " +
               std::to_string(std::bit_cast<std::uint64_t>(fleet->boatLength)) + " times " +
               std::to_string(std::bit_cast<std::uint64_t>(fleet->factor));
    }
    return text + " metres " + std::to_string(std::bit_cast<std::uint64_t>(std::get<double>(line->length)));
}

std::string bitsOf(const RecordedPass& pass) {
    std::string bits;
    for (const float value : {pass.start[0], pass.start[1], pass.start[2], pass.start[3], pass.course, pass.legLength})
        bits += std::to_string(std::bit_cast<std::uint32_t>(value)) + " ";
    return bits + lineText(pass.line);
}

// The record read back as the relay reads it: its texts as the form reads its entries.
std::string bitsOf(const PassRecord& record) {
    const auto entries = passEntries(record);
    if (const auto* problem = std::get_if<std::string>(&entries)) return *problem;
    const PassEntries& read = std::get<PassEntries>(entries);
    return bitsOf(RecordedPass{read.start, read.course.value, read.legLength.value, read.line});
}

TEST(MarksFileReadingTest, GivesBackThePassOfTheProgramsOwnDocumentsBitForBit) {
    const std::vector<RecordedPass> passes{
        {{54, 0, 10, 0}, 0, 1},
        {{50, 48, -1, -5}, 225, 1},
        {{-33, -50, 151, 15}, 90, 0.8f},
        {{54.5f, 0, 10, 0}, 359.99f, 2.675f},
        {{0, -30, 0, 1.17549435e-38f}, 1.1e11f, 3.40282347e+38f},
        {{89.0f, 59.99999f, 1e7f, -999.999f}, -720.125f, 0},
        {{54, 0, 10, 0}, 0, 1, StartLineSettings{FleetLine{20, 4.2, 1.5}, 0}},
        {{-17, -45, 179, 58}, 90, 4, StartLineSettings{FleetLine{500, *plainDecimal("4999.99999999999"), 0.5}, -45}},
        {{50, 48, -1, -5}, 225, 1, StartLineSettings{*plainDecimal("0.00000000000001"), *signedDecimal("-0.1")}},
        {{0, 0, -30, 0}, 180, 2, StartLineSettings{5000.0, 44.99999}},
    };
    for (const RecordedPass& pass : passes) {
        const std::string document = documentOf(pass);
        EXPECT_EQ(bitsOf(readMarksDocument(document)), bitsOf(pass)) << document;
    }
}

std::string replaced(const std::string& text, const std::string& pattern, const std::string& with) {
    return std::regex_replace(text, std::regex(pattern), with);
}

const std::string kOwn = documentOf({{54, 0, 10, 0}, 0, 1});
const std::string kWithFleet = documentOf({{54, 0, 10, 0}, 0, 1, StartLineSettings{FleetLine{20, 4.2, 1.5}, 5}});
const std::string kWithLine = documentOf({{54, 0, 10, 0}, 0, 1, StartLineSettings{150.0, -5}});

struct BadDocument {
    const char* name;
    std::string document;
    const char* problem;
};

class BadMarksDocumentTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(BadMarksDocumentTest, IsRefusedSayingWhatIsWrong) {
    try {
        readMarksDocument(GetParam().document);
        ADD_FAILURE() << "taken";
    } catch (const MarksFileError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().problem);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BadMarksDocumentTest,
    ::testing::Values(
        BadDocument{"Empty", "", "is empty"},
        BadDocument{"Text", "START 54 0 10 0\n", "is not XML (line 1: Start tag expected, '<' not found)"},
        BadDocument{"CutShort", kOwn.substr(0, kOwn.find("</gpx>")),
                    "is not XML (line 56: Premature end of data in tag gpx line 2)"},
        BadDocument{"AnotherFormat", "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"/>",
                    "is not GPX (its root element is <kml>)"},
        BadDocument{"GpxTen", replaced(kOwn, "GPX/1/1", "GPX/1/0"),
                    "is not GPX 1.1 (its root element is not in the GPX 1.1 namespace)"},
        BadDocument{"AnotherProgram", replaced(kOwn, "creator=\"molvekan\"", "creator=\"OpenCPN\""),
                    "was not written by molvekan (its creator is \"OpenCPN\")"},
        BadDocument{"NoCreator", replaced(kOwn, " creator=\"molvekan\"", ""),
                    "was not written by molvekan (it names no creator)"},
        BadDocument{"NoRecord", replaced(kOwn, "<extensions>[^]*</extensions>", ""),
                    "holds no record of its course (written before marks files kept one?)"},
        BadDocument{"RecordInAnotherNamespace", replaced(kOwn, "molvekan.invalid", "example.invalid"),
                    "holds no record of its course (written before marks files kept one?)"},
        BadDocument{"NoStart", replaced(kOwn, "<molvekan:start [^>]*/>", ""),
                    "has no START in the record of its course"},
        BadDocument{"StartWithoutLongitude", replaced(kOwn, " longitudeDegrees=\"10\"", ""),
                    "its START has no longitudeDegrees"},
        BadDocument{"LengthMissing", replaced(kOwn, " length=\"1\"", ""), "its course has no length"},
        BadDocument{"LineWithoutBias", replaced(kWithLine, " bias=\"-5\"", ""), "its start line has no bias"},
        BadDocument{"LineWithoutLength", replaced(kWithLine, " metres=\"150\"", ""), "its start line has no metres"},
        BadDocument{
            "LineTooLong", replaced(kWithLine, "metres=\"150\"", "metres=\"5001\""),
            "its start line's metres must be metres above 0 and at most 5000, such as 150 or 4.2, not \"5001\""},
        BadDocument{"LineBiasBeyond", replaced(kWithLine, "bias=\"-5\"", "bias=\"-45.5\""),
                    "its start line's bias must be degrees from -45 to 45, such as 5 or -2.5, not \"-45.5\""},
        BadDocument{"FleetOfNone", replaced(kWithFleet, "boats=\"20\"", "boats=\"0\""),
                    "its start line's boats must be a whole number of boats from 1 to 500, not \"0\""},
        BadDocument{"FleetWithoutBoatLength", replaced(kWithFleet, " boatLength=\"4.2\"", ""),
                    "its start line has no boatLength"},
        BadDocument{"FleetFactorBeyond", replaced(kWithFleet, "factor=\"1.5\"", "factor=\"1e1\""),
                    "its start line's factor must be a factor from 0.5 to 3, such as 1.5, not \"1e1\""},
        BadDocument{"TwoRecords", replaced(kOwn, "(<molvekan:pass[^]*</molvekan:pass>)", "$1$1"),
                    "holds two records of its course, not one"},
        BadDocument{"TwoRecordsInTwoExtensions", replaced(kOwn, "(<extensions>[^]*</extensions>)", "$1$1"),
                    "holds two records of its course, not one"},
        BadDocument{"TwoStarts", replaced(kOwn, "(<molvekan:start [^>]*/>)", "$1$1"),
                    "has two STARTs in the record of its course, not one"}),
    ParamName{});

// An entity that would read a file of the machine: refused for its declaration, and the file's
// text is in no message.
TEST(MarksFileReadingTest, NeverLoadsOrExpandsADeclaredEntity) {
    const ScratchDirectory dir;
    writeFile(dir / "secret", "the secret text");
    const std::string declared = "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [<!ENTITY secret SYSTEM \"file://" +
                                 (dir / "secret").string() +
                                 "\"> <!ENTITY % outside SYSTEM \"http://127.0.0.1:9/x\"> %outside;]>\n";
    const std::string withEntity = replaced(kOwn, "<\\?xml[^>]*>\n", declared);
    const std::string document = replaced(withEntity, "<name>molvekan</name>", "<name>&secret;</name>");
    try {
        readMarksDocument(document);
        ADD_FAILURE() << "taken";
    } catch (const MarksFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "is no marks file of molvekan: it declares a document type, which a marks file never does");
    }
}

// A thousand million laughs in a few hundred bytes: refused at once, never expanded.
TEST(MarksFileReadingTest, RefusesEntitiesThatGrowWithoutExpandingThem) {
    std::string entities = "<!ENTITY l0 \"ha\">";
    for (int i = 1; i <= 9; ++i) {
        std::string ten;
        for (int j = 0; j < 10; ++j) ten += "&l" + std::to_string(i - 1) + ";";
        entities += "<!ENTITY l" + std::to_string(i) + " \"" + ten + "\">";
    }
    const std::string document =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [" + entities + "]>\n" +
        replaced(replaced(kOwn, "<\\?xml[^>]*>\n", ""), "<name>molvekan</name>", "<name>&l9;</name>");
    EXPECT_THROW(readMarksDocument(document), MarksFileError);
}

TEST(MarksFileReadingTest, ReadsOnlyARegularFileOfAtMostOneMebibyte) {
    const ScratchDirectory dir;
    writeFile(dir / "marks.gpx", kOwn);
    EXPECT_EQ(bitsOf(readMarksFile((dir / "marks.gpx").string())), bitsOf(RecordedPass{{54, 0, 10, 0}, 0, 1}));
    writeFile(dir / "large.gpx", kOwn + std::string(kLargestMarksFile, ' '));
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::vector<std::pair<std::string, std::string>> refused{
        {"missing.gpx", "cannot be read: No such file or directory"},
        {".", "is a folder, not a marks file"},
        {"pipe", "is not a file"},
        {"large.gpx", "is too large for a marks file (more than 1 MiB)"},
    };
    for (const auto& [name, problem] : refused) {
        try {
            readMarksFile((dir / name).string());
            ADD_FAILURE() << name << " taken";
        } catch (const MarksFileError& error) {
            EXPECT_EQ(std::string(error.what()), problem) << name;
        }
    }
}

}  // namespace
}  // namespace molvekan::testing
