// The console font of the web page: the PSF file of Debian's console-data package, read when the
// page is built and compiled in (tools/embed_font.py writes the definition).
#pragma once

#include <cstddef>
#include <cstdint>

namespace molvekan {

extern const std::uint8_t kEmbeddedFont[];
extern const std::size_t kEmbeddedFontSize;

}  // namespace molvekan
