// The web page's platform: the page itself, with the font that was compiled in. The page has
// no command line and no environment: its one setting is the variation, from the page's field,
// read as each run starts; a text there that is no variation is named beside the field, and the
// run goes on without one.
#include "platform/command_line.h"
#include "platform/platform_factory.h"
#include "platform/variation.h"
#include "platform/web/embedded_font.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_platform.h"

namespace molvekan {

std::variant<Settings, CommandLineAnswer> readCommandLine(int, char*[]) {
    Settings settings;
    const std::string variation = page::variationField();
    const bool taken = variation.empty() || parseVariation(variation).has_value();
    if (!variation.empty() && taken) settings.set(Setting::Variation, variation);
    page::noteVariation(taken ? "" : "Keine Missweisung: z. B. 3.5W, 12E oder -3.5");
    return settings;
}

std::unique_ptr<Platform> createPlatform(const Settings& settings) {
    try {
        const std::vector<std::uint8_t> data(kEmbeddedFont, kEmbeddedFont + kEmbeddedFontSize);
        const auto& variation = settings[Setting::Variation];
        return std::make_unique<WebPlatform>(parsePsfFont(data),
                                             variation ? parseVariation(*variation) : std::nullopt);
    } catch (const FontError& e) {
        throw StartupFailure(e.what());
    }
}

}  // namespace molvekan
