// The program's own texts are written in the source as UTF-8 and put on the screen as code page 437
// bytes; this turns the one into the other (the box lines, the degree sign, the umlauts).
#pragma once

#include <string>
#include <string_view>

namespace molvekan {

std::string cp437Text(std::string_view utf8);

}  // namespace molvekan
