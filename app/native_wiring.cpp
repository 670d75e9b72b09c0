// The native run: the system platform the settings pick, and the outputs they ask for.
#include "app/run_wiring.h"
#include "platform/native/platform_factory.h"
#include "platform/native/run_outputs.h"

namespace molvekan {

RunWiring wireRun(const Settings& settings) {
    auto platform = createSystemPlatform(settings);
    auto outputs = std::make_unique<RunOutputs>(settings, *platform);
    return {std::move(platform), std::move(outputs)};
}

}  // namespace molvekan
