// The good fixes of one block as a receiver's reports come in, and what was passed over on the
// way: void fixes, bad checksums, sentences too long and unreadable ones (together "verworfen"),
// and the sentences that carry no fix. Reports of the same receiver time are one fix, the first
// of them giving its position: an RMC and a GGA of one second, or gpsd's reports of one cycle.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "course/gps_report.h"

namespace molvekan {

struct ReportCounts {
    std::size_t voidFixes = 0;
    std::size_t badChecksums = 0;
    std::size_t tooLong = 0;
    std::size_t unreadable = 0;
    std::size_t other = 0;

    std::size_t rejected() const { return voidFixes + badChecksums + tooLong + unreadable; }
};

class FixCollection {
public:
    // wanted: the fixes a block takes, at least 1.
    explicit FixCollection(std::size_t wanted) : wanted_(wanted) {}

    // A report after the block is complete is left for the next one: the caller holds it back.
    void take(const GpsReport& report);
    bool complete() const { return fixes_.size() >= wanted_; }
    // The next block starts empty; a report of the time of this block's last fix still belongs
    // to that fix.
    void startNextBlock();

    const std::vector<GpsFix>& fixes() const { return fixes_; }
    std::size_t wanted() const { return wanted_; }
    const ReportCounts& counts() const { return counts_; }

    // "GPS: 3/10 Fixe, 1 verworfen", for the status line while the block fills.
    std::string statusLine() const;
    // What arrived, for the line of a block that did not fill: "3 of 10 fixes (1 void fix,
    // 2 bad checksums, 4 other sentences)", or "nothing" when nothing arrived at all.
    std::string whatArrived() const;

private:
    std::size_t wanted_;
    std::vector<GpsFix> fixes_;
    ReportCounts counts_;
    std::string lastTime_;
};

}  // namespace molvekan
