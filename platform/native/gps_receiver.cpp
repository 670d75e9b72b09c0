/*
 * Turns the GPS settings into blocks of good fixes and their means. nextMean hands queued reports
 * to collection_ through takePending, and polls and reads source_ only while the block still lacks
 * fixes. Errors of the source come out as GpsFailure, which names the target.
 */
#include "platform/native/gps_receiver.h"

#include <poll.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "course/decimal_text.h"

namespace molvekan {
namespace {

int milliseconds(double seconds) { return static_cast<int>(std::lround(seconds * 1000)); }

}  // namespace

std::optional<GpsSettings> gpsSettingsOf(const Settings& settings) {
    const auto& target = settings[Setting::Gps];
    if (!target) return std::nullopt;
    // Nothing is checked here: a target that gpsTarget cannot read would leave its optional empty,
    // so the values must have passed the setting table.
    GpsSettings gps{*target, *gpsTarget(*target)};
    if (const auto& rate = settings[Setting::GpsBaud]) gps.bitsPerSecond = std::strtol(rate->c_str(), nullptr, 10);
    if (const auto& fixes = settings[Setting::Fixes]) gps.fixes = std::strtoul(fixes->c_str(), nullptr, 10);
    if (const auto& wait = settings[Setting::GpsWait]) gps.waitSeconds = *plainDecimal(*wait);
    return gps;
}

GpsReceiver::GpsReceiver(GpsSettings settings) : settings_(std::move(settings)), collection_(settings_.fixes) {}

FixMean GpsReceiver::nextMean(GpsStatusLine& status) {
    // The clock starts here, so opening the GPS and gathering the fixes share one wait.
    const Deadline deadline(milliseconds(settings_.waitSeconds));
    collection_.startNextBlock();
    // An opening that fails leaves source_ empty, so a later call tries again.
    if (!source_) {
        try {
            source_ = openGpsSource(settings_.where, settings_.bitsPerSecond, deadline);
        } catch (const GpsSourceError& failure) {
            fail(failure.what());
        }
    }
    // Reports left from the last block count first; when they fill this one, poll is never
    // reached.
    while (!takePending(status)) {
        pollfd p{source_->descriptor(), POLLIN, 0};
        const int left = deadline.left();
        if (left == 0) {
            status.end(false);
            const std::string arrived = collection_.whatArrived();
            fail((arrived == "nothing" ? "nothing arrived" : arrived) + " within " +
                 decimalText(settings_.waitSeconds) + " s");
        }
        // After a timeout or a signal the read takes what there is, and the next round looks at
        // the deadline again.
        if (::poll(&p, 1, left) < 0 && errno != EINTR) fail("cannot wait for it");
        try {
            for (GpsReport& report : source_->readReports()) pending_.push_back(std::move(report));
        } catch (const GpsSourceError& failure) {
            status.end(false);
            const std::string arrived = collection_.whatArrived();
            fail(std::string(failure.what()) +
                 (arrived == "nothing" ? " before anything arrived" : " after " + arrived));
        }
    }
    status.end(true);
    return meanOfFixes(collection_.fixes());
}

bool GpsReceiver::takePending(GpsStatusLine& status) {
    // Stops at the report that completes the block, so the rest stays queued for the next.
    while (!collection_.complete() && !pending_.empty()) {
        collection_.take(pending_.front());
        pending_.pop_front();
    }
    status.show(collection_.statusLine());
    return collection_.complete();
}

void GpsReceiver::fail(const std::string& why) const { throw GpsFailure("GPS " + settings_.target + ": " + why); }

}  // namespace molvekan
