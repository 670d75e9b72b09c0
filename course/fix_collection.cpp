/*
 * Sorts incoming reports into kept fixes and counts of everything else, and words the state of the
 * block from those two. lastTime_ links successive calls of take, and also successive blocks.
 */
#include "course/fix_collection.h"

namespace molvekan {
namespace {

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// Reports without a fix are counted and return early, so they leave lastTime_ alone: a void report
// does not keep a good fix of the same time out.
void FixCollection::take(const GpsReport& report) {
    switch (report.kind) {
        case ReportKind::VoidFix: ++counts_.voidFixes; return;
        case ReportKind::BadChecksum: ++counts_.badChecksums; return;
        case ReportKind::TooLong: ++counts_.tooLong; return;
        case ReportKind::Unreadable: ++counts_.unreadable; return;
        case ReportKind::Other: ++counts_.other; return;
        case ReportKind::Fix: break;
    }
    // The comparison is with the last kept fix alone, and a report without a time is always kept.
    // A skipped repeat is not counted anywhere.
    if (!report.time.empty() && report.time == lastTime_) return;
    fixes_.push_back(report.fix);
    lastTime_ = report.time;
}

// lastTime_ stays, as clearing it would let a second sentence of the last fix's time open the new
// block.
void FixCollection::startNextBlock() {
    fixes_.clear();
    counts_ = {};
}

std::string FixCollection::statusLine() const {
    // Sentences without a fix are not among the rejected: 1 void fix and 4 other sentences show as
    // 1 verworfen.
    return "GPS: " + std::to_string(fixes_.size()) + "/" + std::to_string(wanted_) + " Fixe, " +
           std::to_string(counts_.rejected()) + " verworfen";
}

std::string FixCollection::whatArrived() const {
    std::string passed;
    const auto add = [&passed](std::size_t count, const char* one, const char* many) {
        if (count > 0) passed += (passed.empty() ? "" : ", ") + counted(count, one, many);
    };
    add(counts_.voidFixes, "void fix", "void fixes");
    add(counts_.badChecksums, "bad checksum", "bad checksums");
    add(counts_.tooLong, "sentence over 82 characters", "sentences over 82 characters");
    add(counts_.unreadable, "unreadable line", "unreadable lines");
    add(counts_.other, "other sentence", "other sentences");
    if (fixes_.empty() && passed.empty()) return "nothing";
    const std::string fixes = std::to_string(fixes_.size()) + " of " + std::to_string(wanted_) + " fixes";
    return passed.empty() ? fixes : fixes + " (" + passed + ")";
}

}  // namespace molvekan
