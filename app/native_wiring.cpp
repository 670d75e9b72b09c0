// The native run: the system platform the settings pick, the outputs they ask for, and the start
// typed from the GPS's fixes when they ask for that, taken before the picture is shown.
#include "app/run_wiring.h"
#include "course/gps_start.h"
#include "platform/native/gps_receiver.h"
#include "platform/native/platform_factory.h"
#include "platform/native/run_outputs.h"

namespace molvekan {
namespace {

// The mean of the fixes the start is taken from; nothing when it is typed by hand.
std::optional<FixMean> startFixes(const Settings& settings) {
    if (!settings.has(Setting::StartFromGps)) return std::nullopt;
    prepareStandardStreams();
    GpsReceiver receiver(*gpsSettingsOf(settings));
    GpsStatusLine status(true);
    try {
        return receiver.nextMean(status);
    } catch (const GpsFailure& failure) {
        throw StartRefused(failure.what());
    }
}

}  // namespace

RunWiring wireRun(const Settings& settings) {
    const std::optional<FixMean> start = startFixes(settings);
    auto platform = createSystemPlatform(settings);
    auto outputs = std::make_unique<RunOutputs>(settings, *platform, start ? gpsStartNote(*start) : "");
    RunWiring run{std::move(platform), std::move(outputs), std::nullopt};
    if (start) run.typedStart = startEntriesOf(start->position);
    return run;
}

}  // namespace molvekan
