/*
 * Hands text to the platform's UTF-8 to code page 437 conversion.
 */
#include "console/cp437_text.h"

#include "platform/cp437.h"

namespace molvekan {

std::string cp437Text(std::string_view utf8) { return utf8ToCp437(utf8); }

}  // namespace molvekan
