// The web page's platform: the page itself, with the font that was compiled in.
#include "platform/platform_factory.h"
#include "platform/web/embedded_font.h"
#include "platform/web/web_platform.h"

namespace molvekan {

std::unique_ptr<Platform> createPlatform() {
    try {
        const std::vector<std::uint8_t> data(kEmbeddedFont, kEmbeddedFont + kEmbeddedFontSize);
        return std::make_unique<WebPlatform>(parsePsfFont(data));
    } catch (const FontError& e) {
        throw StartupFailure(e.what());
    }
}

}  // namespace molvekan
