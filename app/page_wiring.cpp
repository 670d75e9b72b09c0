// The page's run: the page itself, its results below the picture. The page has no settings.
#include "app/page_outputs.h"
#include "app/run_wiring.h"
#include "platform/web/web_platform_factory.h"

namespace molvekan {

RunWiring wireRun(const Settings&) {
    auto platform = createWebPlatform();
    auto outputs = std::make_unique<PageOutputs>(*platform);
    return {std::move(platform), std::move(outputs), std::nullopt};
}

}  // namespace molvekan
