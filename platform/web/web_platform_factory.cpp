// The web page's platform: the page itself, with the font that was compiled in. The page has
// no command line and no environment: its settings are all unset.
#include "platform/web/web_platform_factory.h"

#include "platform/command_line.h"
#include "platform/web/embedded_font.h"

namespace molvekan {

CommandLine readCommandLine(int, char*[]) { return Settings{}; }

std::unique_ptr<WebPlatform> createWebPlatform() {
    try {
        const std::vector<std::uint8_t> data(kEmbeddedFont, kEmbeddedFont + kEmbeddedFontSize);
        return std::make_unique<WebPlatform>(parsePsfFont(data));
    } catch (const FontError& e) {
        throw StartupFailure(e.what());
    }
}

}  // namespace molvekan
