// The fixes of a block: an RMC and a GGA of one time are one fix, what was passed over is counted
// by its reason, the status line and the line naming what arrived, and the next block.
#include "course/fix_collection.h"

#include <gtest/gtest.h>

namespace molvekan::testing {
namespace {

GpsReport fixAt(double latitude, const std::string& time) { return {ReportKind::Fix, {latitude, 10}, time}; }

TEST(FixCollectionTest, ReportsOfOneTimeAreOneFixTheFirstGivingItsPosition) {
    FixCollection collection(3);
    collection.take(fixAt(54.1, "120000"));  // RMC
    collection.take(fixAt(54.2, "120000"));  // GGA of the same second
    collection.take(fixAt(54.3, "120001"));
    collection.take(fixAt(54.4, ""));  // no time: a fix of its own
    ASSERT_TRUE(collection.complete());
    ASSERT_EQ(collection.fixes().size(), 3u);
    EXPECT_EQ(collection.fixes()[0].latitude, 54.1);
    EXPECT_EQ(collection.fixes()[1].latitude, 54.3);
    EXPECT_EQ(collection.fixes()[2].latitude, 54.4);
}

TEST(FixCollectionTest, CountsWhatItPassesOver) {
    FixCollection collection(10);
    EXPECT_EQ(collection.whatArrived(), "nothing");
    EXPECT_EQ(collection.statusLine(), "GPS: 0/10 Fixe, 0 verworfen");
    for (const ReportKind kind : {ReportKind::VoidFix, ReportKind::BadChecksum, ReportKind::BadChecksum,
                                  ReportKind::TooLong, ReportKind::Unreadable, ReportKind::Other}) {
        collection.take(noFix(kind));
    }
    collection.take(fixAt(54, "1"));
    collection.take(fixAt(54, "2"));
    collection.take(fixAt(54, "3"));
    EXPECT_EQ(collection.statusLine(), "GPS: 3/10 Fixe, 5 verworfen");
    EXPECT_EQ(collection.whatArrived(),
              "3 of 10 fixes (1 void fix, 2 bad checksums, 1 sentence over 82 characters, 1 unreadable line, 1 other "
              "sentence)");
    FixCollection others(2);
    others.take(noFix(ReportKind::Other));
    others.take(noFix(ReportKind::Other));
    EXPECT_EQ(others.whatArrived(), "0 of 2 fixes (2 other sentences)");
    EXPECT_EQ(others.statusLine(), "GPS: 0/2 Fixe, 0 verworfen");
}

TEST(FixCollectionTest, TheNextBlockStartsEmptyButKeepsTheTimeOfTheLastFix) {
    FixCollection collection(1);
    collection.take(noFix(ReportKind::VoidFix));
    collection.take(fixAt(54, "120000"));
    ASSERT_TRUE(collection.complete());
    collection.startNextBlock();
    EXPECT_FALSE(collection.complete());
    EXPECT_EQ(collection.counts().rejected(), 0u);
    collection.take(fixAt(55, "120000"));  // the GGA of the fix the last block took
    EXPECT_FALSE(collection.complete());
    collection.take(fixAt(56, "120001"));
    ASSERT_TRUE(collection.complete());
    EXPECT_EQ(collection.fixes()[0].latitude, 56);
}

}  // namespace
}  // namespace molvekan::testing
