// Any line converts without a crash; an accepted text is a piece of the line, so it is never
// longer than the line and, outside quotes, never holds a comma.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/text_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> text = molvekan::convertText(line);
    if (!text) return 0;
    if (line.find(*text) == std::string_view::npos) std::abort();
    if (line.find('"') == std::string_view::npos && text->find(',') != std::string::npos) std::abort();
    return 0;
}
