// The fixes of a GPS in blocks: each block is the wanted number of good fixes, which must all come
// within the wait (from the block's start), and gives their mean and scatter. While a block fills,
// its status line shows how far it has come. The GPS is opened for the first block and kept for
// the next. Every wait is poll on the GPS's descriptor, never past the block's deadline.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "course/fix_collection.h"
#include "course/fix_mean.h"
#include "platform/native/gps_source.h"
#include "platform/native/gps_status_line.h"
#include "platform/settings.h"

namespace molvekan {

inline constexpr std::size_t kDefaultFixes = 10;
inline constexpr double kDefaultGpsWaitSeconds = 30;

struct GpsSettings {
    std::string target;  // as the user named it
    GpsTarget where;
    long bitsPerSecond = 4800;
    std::size_t fixes = kDefaultFixes;
    double waitSeconds = kDefaultGpsWaitSeconds;
};

// The GPS the settings name (their values checked by the setting table); nothing without --gps.
std::optional<GpsSettings> gpsSettingsOf(const Settings& settings);

// A block that did not come, in one line that names the GPS and what arrived:
// "GPS udp:10110: 3 of 10 fixes (1 void fix) within 30 s".
struct GpsFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GpsReceiver {
public:
    explicit GpsReceiver(GpsSettings settings);

    // Throws GpsFailure.
    FixMean nextMean(GpsStatusLine& status);

private:
    // True when the block is complete.
    bool takePending(GpsStatusLine& status);
    [[noreturn]] void fail(const std::string& why) const;

    GpsSettings settings_;
    std::unique_ptr<GpsSource> source_;
    FixCollection collection_;
    std::deque<GpsReport> pending_;  // read past the end of the last block
};

}  // namespace molvekan
